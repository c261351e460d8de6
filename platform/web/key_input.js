// The page's keys as the window's key events (web_backend.cpp): the keyboard and the page's
// touch buttons (kNames.keyButtons, each with its key code in data-key) feed one path, so the
// game cannot tell a finger from a key.
//
// A key is down while anything holds it: the keyboard or any finger on its button. A page that
// loses focus or is hidden never hears the key go up, so it lets go of every key then.

// Arrows, Space and the paging keys move the page's scroll position unless the game takes them.
const kScrollKeys = new Set([32, 33, 34, 35, 36, 37, 38, 39, 40]);

// Calls report(down, code) as each key goes down or up; returns what stops listening.
Module[kNames.listenForKeys] = report => {
  const holders = new Map();  // key code -> who holds it: "keyboard" or a pointer's id
  const press = (code, holder) => {
    if (!holders.has(code)) holders.set(code, new Set());
    const held = holders.get(code);
    if (held.size === 0) report(true, code);
    held.add(holder);
  };
  const release = (code, holder) => {
    const held = holders.get(code);
    if (held && held.delete(holder) && held.size === 0) report(false, code);
  };
  const releaseAll = () => holders.forEach((held, code) => {
    if (held.size > 0) report(false, code);
    held.clear();
  });

  const removers = [];
  const listen = (target, type, handler) => {
    target.addEventListener(type, handler);
    removers.push(() => target.removeEventListener(type, handler));
  };

  const onKey = down => event => {
    const code = event.keyCode;
    if (code <= 0 || code > 254) return;
    if (kScrollKeys.has(code)) event.preventDefault();
    if (down) press(code, "keyboard");
    else release(code, "keyboard");
  };
  listen(window, "keydown", onKey(true));
  listen(window, "keyup", onKey(false));
  listen(window, "blur", releaseAll);
  listen(document, "visibilitychange", () => { if (document.hidden) releaseAll(); });

  for (const button of Module[kNames.keyButtons] || []) {
    const code = Number(button.dataset.key);
    listen(button, "pointerdown", event => {
      event.preventDefault();
      // A touch captures its pointer to where it began; let go, so that sliding off lets go of
      // the key.
      if (button.hasPointerCapture(event.pointerId)) button.releasePointerCapture(event.pointerId);
      press(code, event.pointerId);
    });
    for (const type of ["pointerup", "pointercancel", "pointerleave"])
      listen(button, type, event => release(code, event.pointerId));
    listen(button, "contextmenu", event => event.preventDefault());
  }

  return () => removers.forEach(remove => remove());
};
