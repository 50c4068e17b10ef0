#pragma once
// Puts line and column into the messages of the field readers ("sounds.json: Tap.waveform: ..."
// becomes "sounds.json:12:17: Tap.waveform: ..."), so every data problem reads like a compiler
// error. The readers only know the record path; the place comes from the file's text.

#include <string>
#include <vector>

namespace rg {

// `dataFolder` resolves labels such as "skeletons/gun.json"; a label that is a path of its own
// (--ad-network FILE) is used as it is. Messages already placed, or naming no field of a
// readable file, stay as they are.
void PlaceDataErrors(std::vector<std::string>& errors, const std::string& dataFolder);

}  // namespace rg
