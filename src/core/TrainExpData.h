#pragma once
// The experience table: exps[L] is the total experience at which the train reaches level L
// (exps[0] = exps[1] = 0, the train starts at level 1). The designer edits expInput, a
// comma-separated list of thresholds, and UpdateExp rebuilds exps from it.

#include <stdexcept>
#include <string>
#include <vector>

namespace rg {

// A piece of expInput that is empty or not a whole number.
class ExpInputError : public std::runtime_error {
public:
    // piece counts from 1; offset is the byte offset of the piece in expInput.
    ExpInputError(int piece, size_t offset, std::string text);

    int Piece() const { return piece_; }
    size_t Offset() const { return offset_; }
    const std::string& Text() const { return text_; }

private:
    int piece_;
    size_t offset_;
    std::string text_;
};

struct TrainExpData {
    std::string expInput;
    std::vector<int> exps;

    // Authoring step: exps = 0, 0, then every comma-separated piece of expInput as an integer.
    // A bad piece throws ExpInputError after exps has been cleared and partly refilled.
    void UpdateExp();
};

}  // namespace rg
