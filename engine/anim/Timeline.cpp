/*
 * Fills a timeline by appending tracks and markers, while Duration grows to cover the latest key
 * or marker and never shrinks.
 */
#include "engine/anim/Timeline.h"

#include <algorithm>
#include <utility>

namespace engine {

Timeline& Timeline::AddTrack(std::string path, AnimProperty property, std::vector<Keyframe> keys, bool step) {
    // A stable sort, so keys sharing a time keep their given order.
    std::stable_sort(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
    if (!keys.empty()) Duration = std::max(Duration, keys.back().Time);
    Tracks.push_back(PropertyCurve{std::move(path), property, std::move(keys), step});
    return *this;
}

Timeline& Timeline::AddMarker(float time, std::string entryPoint) {
    Duration = std::max(Duration, time);
    Markers.push_back(TimedCall{time, std::move(entryPoint)});
    return *this;
}

} // namespace engine
