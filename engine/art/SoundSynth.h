#pragma once
#include <string_view>
#include <vector>

namespace engine::art {

// Makes the game's sounds in code: a short effect for every action name ("Click_Deal", "Show_Ante"...)
// and a seamless music loop for each of the three tracks ("Show_Main" for the menu, "Show_SideHustle",
// "Show_Showdown"). Mono samples in [-1, 1].
class SoundSynth {
public:
    static bool IsMusic(std::string_view name);
    static std::vector<float> Make(std::string_view name, int sampleRate);
};

} // namespace engine::art
