/*
 * Keeps timer entries in an unsorted vector and scans it linearly for the earliest one. Ids count
 * up from 1 for each Scheduler, and entries with equal deadlines fire in the order they were
 * added.
 */
#include "runtime/scheduler.h"

#include <algorithm>

namespace bs {

Scheduler::Id Scheduler::add(int64_t deadlineMs, int64_t periodMs, Callback callback) {
    Id id = m_nextId++;
    m_entries.push_back(Entry{id, deadlineMs, periodMs, std::move(callback)});
    return id;
}

void Scheduler::cancel(Id id) {
    std::erase_if(m_entries, [id](const Entry& entry) { return entry.id == id; });
}

bool Scheduler::contains(Id id) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [id](const Entry& entry) { return entry.id == id; });
}

void Scheduler::runDue(int64_t nowMs) {
    // A callback may add or cancel entries, so each round looks the earliest due entry up anew.
    for (;;) {
        auto due = std::min_element(
            m_entries.begin(), m_entries.end(), [](const Entry& a, const Entry& b) {
                return a.deadline < b.deadline || (a.deadline == b.deadline && a.id < b.id);
            });
        if (due == m_entries.end() || due->deadline > nowMs) return;
        // The callback is copied out before the entry is erased or rescheduled, because erase
        // invalidates `due` and the callback may change the vector.
        Callback callback = due->callback;
        if (due->period > 0) {
            // Catching up: deadline 100, period 50 and now 230 give behind 2, so the next deadline
            // is 250, the first one after now. With now exactly 100, behind is 0 and the next
            // deadline is 150.
            int64_t behind = (nowMs - due->deadline) / due->period;
            due->deadline += (behind + 1) * due->period;
        } else {
            m_entries.erase(due);
        }
        callback(nowMs);
    }
}

std::optional<int64_t> Scheduler::nextDeadline() const {
    if (m_entries.empty()) return std::nullopt;
    // Only the earliest deadline matters here, so the id tie-break is not needed.
    return std::min_element(m_entries.begin(), m_entries.end(),
                            [](const Entry& a, const Entry& b) { return a.deadline < b.deadline; })
        ->deadline;
}

}  // namespace bs
