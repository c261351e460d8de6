/*
 * Runs the game frame by frame on a back buffer and copies the changed parts to the window.
 * GameLoop centres the ship, shows the whole buffer once and repeats RunFrame while its running
 * flag is set. Each frame erases the sprites, moves them, saves what lies beneath their new
 * places, draws them and shows them, in that order. The passes share the back buffer and the
 * values taken at the start of the loop.
 */
#include "game/Form1.h"

#include "platform/errors.h"
#include "platform/host.h"
#include "platform/keyboard.h"
#include "platform/numeric.h"

using platform::CheckedAdd;
using platform::CheckedDiv;
using platform::CheckedSub;
using platform::Deref;
using platform::GetAsyncKeyState;
using platform::RoundToLong;

namespace {

constexpr std::int32_t kAsteroidCell = 1;
constexpr bool kUseBuildDC = false;

}  // namespace

void Form1::GameLoop() {
    // Each call flips the flag: ~0 is -1 and ~-1 is 0, so it must hold no other value. A call made
    // from within DoEvents therefore clears it, and the outer loop ends after its current frame.
    m_GameLoop.bRunning = static_cast<Boolean>(~m_GameLoop.bRunning);
    LoopValues values{};
    // The last index, not the count: 61 entries give 60, and an empty roster gives -1, which
    // visits nothing.
    values.lLastIndex = static_cast<std::int32_t>(m_cAsteroids.size()) - 1;
    values.hWindowDC = hDC();
    values.lStageWidth = StageWidth();
    values.lStageHeight = StageHeight();

    cSprite& cShip = Deref(m_cShip);
    cShip.X(CheckedDiv(CheckedSub(values.lStageWidth, cShip.Width()), 2));
    cShip.Y(CheckedDiv(CheckedSub(values.lStageHeight, cShip.Height()), 2));
    cShip.Cell(1);
    // Space already down at the start thus counts as a new press in the first frame.
    m_GameLoop.bSpaceHeld = False;

    if (m_GameLoop.bRunning != False)
        Deref(m_cBackBuffer).RenderBitmap(values.hWindowDC, 0, 0, platform::SRCCOPY);
    m_bRunning = m_GameLoop.bRunning;
    while (m_GameLoop.bRunning != False) RunFrame(values);
}

void Form1::RunFrame(const LoopValues& values) {
    // Every sprite is erased before any background is saved, and every save comes before the first
    // draw. Otherwise a saved patch could hold part of an overlapping sprite, and restoring it
    // would leave that part behind.
    RestoreBackgrounds(values);
    MoveAsteroids(values);
    ApplyKeys(values);
    cSprite& cShip = Deref(m_cShip);
    // Saved only after ApplyKeys, which may have moved the ship.
    cShip.StoreBackground(Deref(m_cBackBuffer).hDC(), cShip.X(), cShip.Y());
    DrawSprites(values);
    ShowSprites(values);
    platform::DoEvents();
}

// Visits in index order, so where asteroids overlap the later one is drawn on top.
template <class Visit>
void Form1::ForEachActiveAsteroid(const LoopValues& values, Visit visit) {
    for (std::int32_t lIndex = kFirstHandledIndex; lIndex <= values.lLastIndex;
         lIndex = CheckedAdd(lIndex, 1)) {
        cSprite& cAsteroid = Deref(m_cAsteroids[static_cast<std::size_t>(lIndex)]);
        if (cAsteroid.Active()) visit(cAsteroid);
    }
}

void Form1::RestoreBackgrounds(const LoopValues& values) {
    ForEachActiveAsteroid(values, [&](cSprite& cAsteroid) {
        cAsteroid.RestoreBackground(Deref(m_cBackBuffer).hDC());
    });
    Deref(m_cShip).RestoreBackground(Deref(m_cBackBuffer).hDC());
}

void Form1::MoveAsteroids(const LoopValues& values) {
    ForEachActiveAsteroid(values, [&](cSprite& cAsteroid) {
        cAsteroid.IncrementPosition();
        WrapAsteroid(cAsteroid, values);
        // Saved after the wrap, at the place where DrawSprites will draw.
        cAsteroid.StoreBackground(Deref(m_cBackBuffer).hDC(), cAsteroid.X(), cAsteroid.Y());
    });
}

// One leaving by the left or top comes back a whole sprite beyond the opposite edge.
void Form1::WrapAsteroid(cSprite& cAsteroid, const LoopValues& values) {
    // On a stage 800 wide, a sprite 64 wide moving left goes from -65 to 864, and one moving right
    // from 801 to -64. The direction is tested first because 864 is itself past the right edge and
    // would otherwise be sent straight back.
    if (cAsteroid.XDir() < 0) {
        if (cAsteroid.X() < CheckedSub(0, cAsteroid.Width()))
            cAsteroid.X(CheckedAdd(cAsteroid.Width(), values.lStageWidth));
    } else if (cAsteroid.X() > values.lStageWidth) {
        cAsteroid.X(CheckedSub(0, cAsteroid.Width()));
    }
    if (cAsteroid.YDir() < 0) {
        if (cAsteroid.Y() < CheckedSub(0, cAsteroid.Height()))
            cAsteroid.Y(CheckedAdd(cAsteroid.Height(), values.lStageHeight));
    } else if (cAsteroid.Y() > values.lStageHeight) {
        cAsteroid.Y(CheckedSub(0, cAsteroid.Height()));
    }
}

// Left wins over Right; Space jumps once per press.
void Form1::ApplyKeys(const LoopValues& values) {
    cSprite& cShip = Deref(m_cShip);
    if (GetAsyncKeyState(platform::VK_LEFT) != 0) {
        // Turns one cell for each frame the key is down, going from the last cell round to the
        // first.
        cShip.Cell(CheckedAdd(cShip.Cell(), 1));
        if (cShip.Cell() > kShipCells) cShip.Cell(1);
    } else if (GetAsyncKeyState(platform::VK_RIGHT) != 0) {
        cShip.Cell(CheckedSub(cShip.Cell(), 1));
        if (cShip.Cell() < 1) cShip.Cell(kShipCells);
    }
    if (GetAsyncKeyState(platform::VK_SPACE) != 0) {
        if (m_GameLoop.bSpaceHeld == False) {
            m_GameLoop.bSpaceHeld = True;
            cShip.X(RoundToLong(double{platform::Rnd()} * values.lStageWidth));
            cShip.Y(RoundToLong(double{platform::Rnd()} * values.lStageHeight));
        }
    } else {
        m_GameLoop.bSpaceHeld = False;
    }
}

void Form1::DrawSprites(const LoopValues& values) {
    ForEachActiveAsteroid(values, [&](cSprite& cAsteroid) {
        cAsteroid.TransparentDraw(Deref(m_cBackBuffer).hDC(), cAsteroid.X(), cAsteroid.Y(),
                                  kAsteroidCell, kUseBuildDC);
    });
    // Drawn last, so the ship lies over the asteroids.
    cSprite& cShip = Deref(m_cShip);
    cShip.TransparentDraw(Deref(m_cBackBuffer).hDC(), cShip.X(), cShip.Y(), cShip.Cell(),
                          kUseBuildDC);
}

void Form1::ShowSprites(const LoopValues& values) {
    // Copying starts once all sprites are drawn, so the window is never given a half-drawn
    // overlap.
    ForEachActiveAsteroid(values, [&](cSprite& cAsteroid) {
        cAsteroid.StageToScreen(values.hWindowDC, Deref(m_cBackBuffer).hDC());
    });
    Deref(m_cShip).StageToScreen(values.hWindowDC, Deref(m_cBackBuffer).hDC());
}
