#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/assets.h"
#include "platform/gdi.h"
#include "platform/host.h"
#include "sprites/cSprite.h"
#include "sprites/cSpriteBitmaps.h"
#include "surfaces/cBitmap.h"
#include "surfaces/cTile.h"

// The game's window: start-up, the frame loop, and shutdown through the close request.
class Form1 : public platform::Form {
public:
    Form1();

    void Load() override;
    void CloseRequest(bool& cancel, platform::CloseReason reason) override;

protected:
    void ReleaseMembers() override;

private:
    friend struct Form1Probe;  // benchmarks read the sprites as each frame drew them

    using Boolean = std::int16_t;  // True = -1, False = 0
    static constexpr Boolean True = -1;
    static constexpr Boolean False = 0;
    static constexpr std::int32_t kShipCells = game::kShipSheet.cellsAcross;
    // The roster from here on moves and is drawn; the extra-large asteroids before it are made but never drawn.
    static constexpr std::int32_t kFirstHandledIndex = 5;

    // Taken once at the start of each GameLoop call, never refreshed while frames run.
    struct LoopValues {
        platform::HDC hWindowDC;
        std::int32_t lLastIndex;
        std::int32_t lStageWidth;
        std::int32_t lStageHeight;
    };

    void GameLoop();
    void RunFrame(const LoopValues& values);
    void RestoreBackgrounds(const LoopValues& values);
    void MoveAsteroids(const LoopValues& values);
    void WrapAsteroid(cSprite& cAsteroid, const LoopValues& values);
    void ApplyKeys(const LoopValues& values);
    void DrawSprites(const LoopValues& values);
    void ShowSprites(const LoopValues& values);
    template <class Visit>
    void ForEachActiveAsteroid(const LoopValues& values, Visit visit);

    void LoadSpriteBitmaps(std::shared_ptr<cSpriteBitmaps>& cSheet, const std::string& sFile,
                           std::int32_t lXImageCount, std::int32_t lYImageCount,
                           platform::COLORREF lTransColor);
    void CreateSprite(std::shared_ptr<cSpriteBitmaps>& cSheet, std::shared_ptr<cSprite>& cSprite);
    void RandomiseSprite(std::shared_ptr<cSprite>& cSprite);
    std::int32_t StageWidth() const;
    std::int32_t StageHeight() const;

    std::shared_ptr<cSpriteBitmaps> m_cShipBitmaps;
    std::shared_ptr<cSprite> m_cShip;
    std::shared_ptr<cSpriteBitmaps> m_cExtraLargeBitmaps;
    std::shared_ptr<cSpriteBitmaps> m_cLargeBitmaps;
    std::shared_ptr<cSpriteBitmaps> m_cMediumBitmaps;
    std::shared_ptr<cSpriteBitmaps> m_cSmallBitmaps;
    std::vector<std::shared_ptr<cSprite>> m_cAsteroids;  // indices 1 to 60; 0 is not used
    std::shared_ptr<cBitmap> m_cBackBuffer;
    std::shared_ptr<cTile> m_cBackground;
    Boolean m_bRunning = False;

    // GameLoop's own state, kept from one call to the next.
    struct GameLoopState {
        Boolean bRunning = False;
        Boolean bSpaceHeld = False;
    } m_GameLoop;
};
