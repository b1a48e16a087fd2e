#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace bs {

// Deadlines on the platform's clock. Periodic entries are kept against their own deadlines, so
// they do not drift; an entry that fell behind by whole periods fires once and goes on from the
// next deadline still ahead, the way a desktop coalesces timer messages.
class Scheduler {
public:
    using Id = int64_t;
    using Callback = std::function<void(int64_t nowMs)>;

    // period 0: one call at the deadline.
    Id add(int64_t deadlineMs, int64_t periodMs, Callback callback);
    void cancel(Id id);
    // Fires everything due at nowMs, earliest first.
    void runDue(int64_t nowMs);
    std::optional<int64_t> nextDeadline() const;
    bool contains(Id id) const;

private:
    struct Entry {
        Id id;
        int64_t deadline;
        int64_t period;
        Callback callback;
    };
    std::vector<Entry> m_entries;
    Id m_nextId = 1;
};

}  // namespace bs
