/*
 * Builds the asteroid game's window, sprites and back buffer, then runs the game loop from inside
 * Load. Each sheet is loaded before the sprites that use it, and each asteroid gets a random
 * direction and place. The background is tiled once into a screen-sized back buffer before the
 * window is shown. Closing the window while the loop runs ends that loop through a nested call,
 * and ReleaseMembers drops the shared objects.
 */
#include "game/Form1.h"

#include "game/assets.h"
#include "game/stage.h"
#include "platform/errors.h"
#include "platform/host.h"
#include "platform/numeric.h"

using platform::CheckedDiv;
using platform::Deref;
using platform::RoundToLong;
using platform::Screen;
using game::kExtraLargeSheet;
using game::kLargeSheet;
using game::kMediumSheet;
using game::kShipSheet;
using game::kSmallSheet;
using game::kTransparentColour;

namespace {

constexpr std::int32_t kAsteroidCount = 60;

// Load's loops make 4, 8, 16 and 32 asteroids, as the start-up budget counts them.
static_assert(kExtraLargeSheet.sprites == 4 && kLargeSheet.sprites == 8 &&
              kMediumSheet.sprites == 16 && kSmallSheet.sprites == 32 &&
              kExtraLargeSheet.sprites + kLargeSheet.sprites + kMediumSheet.sprites +
                      kSmallSheet.sprites == kAsteroidCount);

}  // namespace

Form1::Form1() {
    Caption("Form1");
    ClientSize(game::kStageWidthTwips, game::kStageHeightTwips);
    AddLabel({"Game", "Game", 7320.0f, 120.0f, 1275.0f, 255.0f});
}

void Form1::Load() {
    const std::string& sFolder = platform::App::Path();

    m_cBackground = std::make_shared<cTile>();
    // shared_from_this needs a shared_ptr that already owns the form, so this cannot move into the
    // constructor.
    m_cBackground->Initialise(shared_from_this());
    m_cBackground->FileName(game::PathIn(sFolder, game::kBackgroundTile));

    LoadSpriteBitmaps(m_cShipBitmaps, game::PathIn(sFolder, kShipSheet), kShipCells,
                      kShipSheet.cellsDown, kTransparentColour);
    CreateSprite(m_cShipBitmaps, m_cShip);

    LoadSpriteBitmaps(m_cExtraLargeBitmaps, game::PathIn(sFolder, kExtraLargeSheet),
                      kExtraLargeSheet.cellsAcross, kExtraLargeSheet.cellsDown, kTransparentColour);
    // Slot 0 stays null, because asteroids count from 1. The vector gets its full size here,
    // before references to its elements are passed on. Extra large ones take slots 1 to 4, large 5
    // to 12, medium 13 to 28 and small 29 to 60, so the offsets 4, 12 and 28 below must change
    // along with the sheets' sprite counts.
    m_cAsteroids.assign(kAsteroidCount + 1, nullptr);
    for (std::int32_t k = 1; k <= 4; ++k) {
        CreateSprite(m_cExtraLargeBitmaps, m_cAsteroids[k]);
        RandomiseSprite(m_cAsteroids[k]);
    }
    LoadSpriteBitmaps(m_cLargeBitmaps, game::PathIn(sFolder, kLargeSheet), kLargeSheet.cellsAcross,
                      kLargeSheet.cellsDown, kTransparentColour);
    for (std::int32_t k = 1; k <= 8; ++k) {
        CreateSprite(m_cLargeBitmaps, m_cAsteroids[k + 4]);
        RandomiseSprite(m_cAsteroids[k + 4]);
    }
    LoadSpriteBitmaps(m_cMediumBitmaps, game::PathIn(sFolder, kMediumSheet), kMediumSheet.cellsAcross,
                      kMediumSheet.cellsDown, kTransparentColour);
    for (std::int32_t k = 1; k <= 16; ++k) {
        CreateSprite(m_cMediumBitmaps, m_cAsteroids[k + 12]);
        RandomiseSprite(m_cAsteroids[k + 12]);
    }
    LoadSpriteBitmaps(m_cSmallBitmaps, game::PathIn(sFolder, kSmallSheet), kSmallSheet.cellsAcross,
                      kSmallSheet.cellsDown, kTransparentColour);
    for (std::int32_t k = 1; k <= 32; ++k) {
        CreateSprite(m_cSmallBitmaps, m_cAsteroids[k + 28]);
        RandomiseSprite(m_cAsteroids[k + 28]);
    }

    m_cBackBuffer = std::make_shared<cBitmap>();
    const std::int32_t lScreenWidth =
        platform::TwipsToPixels(Screen::Width(), Screen::TwipsPerPixelX());
    const std::int32_t lScreenHeight =
        platform::TwipsToPixels(Screen::Height(), Screen::TwipsPerPixelY());
    m_cBackBuffer->CreateAtSize(lScreenWidth, lScreenHeight);
    // Needs the DC of the bitmap made just above, and must precede GameLoop.
    m_cBackground->TileDC(m_cBackBuffer->hDC(), lScreenWidth, lScreenHeight);

    Show();
    Refresh();
    // Load does not return until the loop ends, so whatever the loop uses has to be made above
    // this line.
    GameLoop();
}

// Both arguments are ignored, and with no loop running the call does nothing.
void Form1::CloseRequest(bool&, platform::CloseReason) {
    // Nested GameLoop: it flips the flag and returns, so the outer call's loop then ends.
    if (m_bRunning != False) GameLoop();
}

// The tile holds a counted reference to this window: dropping the members breaks that cycle.
void Form1::ReleaseMembers() {
    m_cBackground.reset();
    m_cBackBuffer.reset();
    m_cAsteroids.clear();
    m_cShip.reset();
    m_cSmallBitmaps.reset();
    m_cMediumBitmaps.reset();
    m_cLargeBitmaps.reset();
    m_cExtraLargeBitmaps.reset();
    m_cShipBitmaps.reset();
}

// `cSheet` is replaced by a new object before the file is read, so its earlier sheet is let go
// even if the load fails.
void Form1::LoadSpriteBitmaps(std::shared_ptr<cSpriteBitmaps>& cSheet, const std::string& sFile,
                              std::int32_t lXImageCount, std::int32_t lYImageCount,
                              platform::COLORREF lTransColor) {
    cSheet = std::make_shared<cSpriteBitmaps>();
    cSheet->CreateFromFile(sFile, lXImageCount, lYImageCount, "", lTransColor);
}

void Form1::CreateSprite(std::shared_ptr<cSpriteBitmaps>& cSheet,
                         std::shared_ptr<cSprite>& cSprite) {
    // The parameter hides the type of the same name, so `class` is needed to reach the type.
    cSprite = std::make_shared<class cSprite>();
    cSprite->SpriteData(cSheet);
    cSprite->Create(hDC());
}

void Form1::RandomiseSprite(std::shared_ptr<cSprite>& cSprite) {
    class cSprite& sprite = Deref(cSprite);
    // Draws both directions again until at least one is not 0, since a sprite with neither would
    // stand still. A sprite that already has a direction keeps it. Rnd from 0 to 1 gives -8 to 8:
    // 0.75 becomes (6 - 4) * 2 = 4, and 0.5 becomes 0.
    while (sprite.XDir() == 0 && sprite.YDir() == 0) {
        sprite.XDir(RoundToLong((platform::Rnd() * 8.0f - 4.0f) * 2.0f));
        sprite.YDir(RoundToLong((platform::Rnd() * 8.0f - 4.0f) * 2.0f));
    }
    // Places the sprite in the upper left quarter of the stage: with a width of 640, Rnd 0.5 gives
    // 0.5 * 320 = 160.
    sprite.X(RoundToLong(double{platform::Rnd()} * CheckedDiv(StageWidth(), 2)));
    sprite.Y(RoundToLong(double{platform::Rnd()} * CheckedDiv(StageHeight(), 2)));
    sprite.Active(true);
}

// Worked out from the form's current size at each call, so nothing stored can go stale. At 15
// twips per pixel, 9600 twips are 640 pixels.
std::int32_t Form1::StageWidth() const {
    return platform::TwipsToPixels(ScaleWidth(), Screen::TwipsPerPixelX());
}

std::int32_t Form1::StageHeight() const {
    return platform::TwipsToPixels(ScaleHeight(), Screen::TwipsPerPixelY());
}
