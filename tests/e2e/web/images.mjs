// The two picture files the browser tests compare against: the native program's PNG screenshots
// (8-bit RGB or RGBA, not interlaced) and the game's uncompressed 24-bit BMP sheets. Both give
// {width, height, rgb(x, y)} with rgb as 0xRRGGBB.
import {readFileSync} from "node:fs";
import {inflateSync} from "node:zlib";

function picture(width, height, rgbAt) {
  return {width, height, rgb: rgbAt};
}

// The PNG filter's predictor for one byte.
function paeth(a, b, c) {
  const p = a + b - c;
  const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

export function readPng(path) {
  const file = readFileSync(path);
  let width = 0, height = 0, channels = 0;
  const data = [];
  for (let at = 8; at < file.length;) {
    const length = file.readUInt32BE(at);
    const type = file.toString("latin1", at + 4, at + 8);
    const body = file.subarray(at + 8, at + 8 + length);
    if (type === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const colourType = body[9];
      if (body[8] !== 8 || body[12] !== 0 || (colourType !== 2 && colourType !== 6))
        throw new Error(`${path}: only 8-bit RGB or RGBA PNG files are read`);
      channels = colourType === 2 ? 3 : 4;
    } else if (type === "IDAT") {
      data.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const rows = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const from = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? rows[y * stride + i - channels] : 0;
      const up = y > 0 ? rows[(y - 1) * stride + i] : 0;
      const upLeft = y > 0 && i >= channels ? rows[(y - 1) * stride + i - channels] : 0;
      const predictor = [0, left, up, (left + up) >> 1, paeth(left, up, upLeft)][filter];
      rows[y * stride + i] = (from[i] + predictor) & 0xFF;
    }
  }
  return picture(width, height, (x, y) => {
    const i = y * stride + x * channels;
    return (rows[i] << 16) | (rows[i + 1] << 8) | rows[i + 2];
  });
}

export function readBmp24(path) {
  const file = readFileSync(path);
  const offset = file.readUInt32LE(10);
  const width = file.readInt32LE(18);
  const height = file.readInt32LE(22);
  if (file.readUInt16LE(28) !== 24 || file.readUInt32LE(30) !== 0 || height <= 0)
    throw new Error(`${path}: only uncompressed bottom-up 24-bit BMP files are read`);
  const stride = Math.ceil(width * 3 / 4) * 4;
  return picture(width, height, (x, y) => {
    const i = offset + (height - 1 - y) * stride + x * 3;
    return (file[i + 2] << 16) | (file[i + 1] << 8) | file[i];
  });
}

// The page's canvas pixels (base64 RGBA bytes, as the page gives them).
export function canvasPicture(base64, width, height) {
  const bytes = Buffer.from(base64, "base64");
  if (bytes.length !== width * height * 4) throw new Error("the canvas is not " + width + " x " + height);
  return picture(width, height, (x, y) => {
    const i = (y * width + x) * 4;
    return (bytes[i] << 16) | (bytes[i + 1] << 8) | bytes[i + 2];
  });
}

// Where the first of `a` and `b`'s pixels differ, or null.
export function firstDifference(a, b) {
  if (a.width !== b.width || a.height !== b.height)
    return `${a.width} x ${a.height} against ${b.width} x ${b.height}`;
  let count = 0, first = null;
  for (let y = 0; y < a.height; ++y)
    for (let x = 0; x < a.width; ++x)
      if (a.rgb(x, y) !== b.rgb(x, y)) {
        ++count;
        first ??= `(${x}, ${y}): ${a.rgb(x, y).toString(16)} against ${b.rgb(x, y).toString(16)}`;
      }
  return count === 0 ? null : `${count} pixels differ, the first at ${first}`;
}
