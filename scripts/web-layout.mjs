// The window sizes the web page is checked at (a small phone, a common one, a tablet and a
// landscape phone) and the layout check on the state hook's tap points, shared by the browser
// test and scripts/check-web-layout.mjs.
export const layoutSizes = [[320, 568], [390, 844], [820, 1180], [844, 390]];

const apart = 24;  // CSS pixels between a button's point and any other, about half a fingertip
// On a landscape phone every tap target keeps a whole fingertip from every other: the camera
// shows a close-up of the tower there, big enough for it.
const landscapeApart = 44;

// The faults of one layout: a button's, a block's or the chest's point outside the canvas; in
// portrait a button within half a fingertip of another target, or two blocks at one point (a
// block's point is one where a tap's ray meets that block first, so blocks may stand close
// together on a small tower); in landscape any two targets within a fingertip. Points are page coordinates; they are judged against the canvas's
// rectangle (s.canvas, a strip in the middle of a landscape window), and the canvas against
// the window.
export function layoutFaults(s, width, height) {
  const landscape = width > height;
  const c = s.canvas || { x: 0, y: 0, width, height };
  const faults = [];
  if (c.x < -0.5 || c.y < -0.5 || c.x + c.width > width + 0.5 || c.y + c.height > height + 0.5)
    faults.push(`the canvas at ${Math.round(c.x)},${Math.round(c.y)} ${Math.round(c.width)}x${Math.round(c.height)} leaves the window`);
  const points = [
    ...s.buttons.map((b) => ({ what: `button ${b.name}`, x: b.x, y: b.y, button: true })),
    ...s.blocks.map((b) => ({ what: `block ${b.color} ${b.shape} on floor ${b.floor}`, x: b.x, y: b.y })),
    ...(s.chest ? [{ what: "the chest", x: s.chest.x, y: s.chest.y }] : []),
  ];
  for (const p of points)
    if (!(p.x >= c.x && p.x <= c.x + c.width && p.y >= c.y && p.y <= c.y + c.height))
      faults.push(`${p.what} at ${Math.round(p.x)},${Math.round(p.y)} is outside the canvas`);
  for (let i = 0; i < points.length; i++)
    for (let j = i + 1; j < points.length; j++) {
      const button = points[i].button || points[j].button;
      const least = landscape ? landscapeApart : button ? apart : 1;
      if (Math.hypot(points[i].x - points[j].x, points[i].y - points[j].y) < least)
        faults.push(`${points[i].what} and ${points[j].what} are under ${least} px apart`);
    }
  return faults;
}

// The least distance between two blocks' tap points, CSS pixels (Infinity with fewer than two).
export function closestBlocks(s) {
  let least = Infinity;
  for (let i = 0; i < s.blocks.length; i++)
    for (let j = i + 1; j < s.blocks.length; j++)
      least = Math.min(least, Math.hypot(s.blocks[i].x - s.blocks[j].x, s.blocks[i].y - s.blocks[j].y));
  return least;
}
