// The stage in fullscreen, from its button and the F key, and on a phone turned on its side
// where the browser lets the page lock the orientation. The button, the F key or the browser's
// own Escape leaves it. Where the browser cannot show an element fullscreen, the button stays
// hidden.
export function offerFullscreen(stage, button) {
  if (!document.fullscreenEnabled) return;
  button.hidden = false;
  button.setAttribute("aria-pressed", "false");
  const toggle = () => {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(() => {});
      return;
    }
    stage.requestFullscreen().then(() => {
      if (matchMedia("(pointer: coarse)").matches && screen.orientation?.lock)
        return screen.orientation.lock("landscape");
    }).catch(() => {});  // refused: the page stays as it is
  };
  button.addEventListener("click", toggle);
  addEventListener("keydown", event => {
    if (event.code === "KeyF" && !event.repeat && !event.ctrlKey && !event.altKey && !event.metaKey)
      toggle();
  });
  document.addEventListener("fullscreenchange", () =>
      button.setAttribute("aria-pressed", String(document.fullscreenElement === stage)));
}
