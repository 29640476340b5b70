// The first tap the game takes, for scripts/web-first-frame.mjs and the browser test: from the
// first frame on, taps an allowed block (a safe one if any) every frame or so, as an impatient
// player does, until a tap has taken a block. Taps while the dice are thrown are dropped by the
// game; the time returned is that of the tap that took the block, in milliseconds after
// navigation (a tap taken in the frame before the next look counts at its own time, one taken
// later counts a little late, never early).
export async function firstTakenTapMs(page, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  let standing = null, tappedAt = null;
  while (Date.now() < end) {
    const s = await page.evaluate(() => (window.dicetower ? window.dicetower.state() : null));
    if (s && s.state === "Gameplay") {
      if (tappedAt !== null && s.blocksStanding < standing) return tappedAt;
      standing = s.blocksStanding;
      const block = s.blocks.find((b) => b.safe) || s.blocks[0];
      if (block) {
        tappedAt = await page.evaluate(() => performance.now());
        await page.touchscreen.tap(block.x, block.y);
      }
    }
    await page.waitForTimeout(10);
  }
  throw new Error(`no tap was taken within ${timeoutMs / 1000} s`);
}
