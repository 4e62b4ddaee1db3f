// How long the game's moments last, in milliseconds of the backend's clock.
#pragma once

#include <cstdint>

// Slides: the way is cut into steps, each followed by a wait of its pace.
inline constexpr std::uint32_t kDealStepMs = 1;       // a card dealt from the stock
inline constexpr std::uint32_t kSlideBackStepMs = 29; // a refused card on its way back
// A pace of 1 ms takes the way in 7 steps, every slower one in 15.
inline constexpr float kQuickSlideSteps = 7.0f;
inline constexpr float kSlowSlideSteps = 15.0f;

// Holds that let the player see what happens.
inline constexpr std::uint32_t kRefusalHoldMs = 200;   // a refused press on the stock, frozen
inline constexpr std::uint32_t kCardSetSwitchMs = 333; // the busy pointer, before the card set changes
inline constexpr std::uint32_t kMinimiseMs = 100;      // the button's click, before the window goes

// The splash and its roller blind.
inline constexpr unsigned kBlindStartMs = 900;      // the splash stands before the blind moves
inline constexpr std::uint32_t kBlindSoundMs = 350; // the blind's sound leads its first step
inline constexpr unsigned kBlindStepMs = 70;        // a step of the rolling blind
inline constexpr std::uint32_t kBlindGoneMs = 125;  // the main window shows before the sound stops

inline constexpr unsigned kClockMs = 500; // the title bar clock's refresh
