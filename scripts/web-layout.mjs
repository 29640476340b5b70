// The window sizes the web page is checked at (a small phone, a common one, a tablet and a
// landscape phone) and the layout check on the state hook's tap points, shared by the browser
// test and scripts/check-web-layout.mjs.
export const layoutSizes = [[320, 568], [390, 844], [820, 1180], [844, 390]];

const apart = 24;  // CSS pixels between a button's point and any other, about half a fingertip
// On a landscape phone a button keeps a whole fingertip from every other tap target. Blocks side
// by side on one floor stand about 25 px apart there (the tower is as tall as the window allows),
// so two blocks only need points of their own, as in portrait.
const landscapeApart = 44;

// The faults of one layout: a button's or a block's point outside the canvas, a button within a
// fingertip (half of one in portrait) of another button or a block, two blocks at one point. A
// block's point is one where a tap's ray meets that block first, so blocks may stand close
// together on a small tower. Points are page coordinates; they are judged against the canvas's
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
  ];
  for (const p of points)
    if (!(p.x >= c.x && p.x <= c.x + c.width && p.y >= c.y && p.y <= c.y + c.height))
      faults.push(`${p.what} at ${Math.round(p.x)},${Math.round(p.y)} is outside the canvas`);
  for (let i = 0; i < points.length; i++)
    for (let j = i + 1; j < points.length; j++) {
      const button = points[i].button || points[j].button;
      const least = button ? (landscape ? landscapeApart : apart) : 1;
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
