#include "keptvalues.h"

#include "data/convert.h"

namespace fl {

Real48 TKeptValues::Converted(std::string_view text) { return Real48(StrToFloat(text)); }

Real48 TKeptValues::Added(std::uint64_t key, std::size_t slot, std::string_view text)
{
    const Real48 value = Converted(text);
    // Kept half full at most, so that a text is found in a step or two; past
    // that (a file of hundreds of courses) the table starts again.
    if (count_ == Slots / 2) {
        entries_.fill({});
        count_ = 0;
        slot = SlotOf(key);
    }
    entries_[slot] = {key, value};
    ++count_;
    return value;
}

void TKeptDifferentials::Keep(const Key &key, const std::optional<Real48> &differential)
{
    // Kept half full at most, as the conversions are.
    if (count_ == Slots / 2) {
        entries_.fill({});
        count_ = 0;
    }
    std::size_t slot = SlotOf(key);
    while (entries_[slot].key.Score != 0)
        slot = (slot + 1) % Slots;
    entries_[slot] = {key, differential};
    ++count_;
}

} // namespace fl
