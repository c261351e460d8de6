// The canvas as large as its room allows: a whole number of device pixels per game pixel where
// that fills at least 90 % of the room, otherwise the largest size that fits. Either way the
// browser scales by nearest neighbour (page.css), and the canvas is centred on whole device
// pixels.
const kWholeShare = 0.9;

// Device pixels per game pixel for a picture in a room, both sizes in device pixels.
export function fitScale(room, picture) {
  const largest = Math.min(room.width / picture.width, room.height / picture.height);
  const whole = Math.floor(largest);
  return whole >= kWholeShare * largest ? whole : largest;
}

// Keeps `canvas` fitted to its parent, its room; returns what fits it again at once.
export function fitCanvas(canvas) {
  const room = canvas.parentElement;
  const fit = () => {
    const ratio = window.devicePixelRatio || 1;
    const box = room.getBoundingClientRect();
    const space = {width: box.width * ratio, height: box.height * ratio};
    const scale = fitScale(space, canvas);
    const width = Math.floor(canvas.width * scale);
    const height = Math.floor(canvas.height * scale);
    Object.assign(canvas.style, {
      width: width / ratio + "px",
      height: height / ratio + "px",
      left: Math.floor((space.width - width) / 2) / ratio + "px",
      top: Math.floor((space.height - height) / 2) / ratio + "px",
    });
  };
  new ResizeObserver(fit).observe(room);
  // The device pixel ratio changes with the zoom, and the room's size need not.
  window.addEventListener("resize", fit);
  fit();
  return fit;
}
