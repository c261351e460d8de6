// The stage in fullscreen, from its button and the F key, and on a phone turned on its side
// where the browser lets the page lock the orientation. The button, the F key or the browser's
// own Escape leaves it. Where the browser cannot show an element fullscreen (an iPhone's cannot),
// the button stays hidden, F is not offered, and the page suggests the home screen, from which
// the manifest opens it standalone.
export function offerFullscreen(stage, button, {key, homeScreen}) {
  if (!document.fullscreenEnabled) {
    key.hidden = true;
    homeScreen.hidden = matchMedia("(display-mode: standalone)").matches;
    return;
  }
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
