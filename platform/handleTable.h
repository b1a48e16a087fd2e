#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <utility>

#include "platform/platform.h"

namespace bs {

// The records a backend keeps behind the handles it gives out (windows, combo boxes, icons): each
// new record gets the next number, starting at 1, since 0 means none everywhere in platform.h. A
// number is never given out again, so a handle the run time still holds after destroying its
// object finds nothing rather than another object. Records never move while they are in the
// table: a backend may give the desktop their addresses.
template <typename Id, typename Record>
class HandleTable {
public:
    // The handle the next add() will give out.
    Id nextId() const { return m_next; }
    // Makes the record in its place from the arguments given.
    template <typename... Arguments>
    Id add(Arguments&&... arguments) {
        const Id id = m_next++;
        m_records.try_emplace(id, std::forward<Arguments>(arguments)...);
        return id;
    }

    Record* find(Id id) {
        auto found = m_records.find(id);
        return found == m_records.end() ? nullptr : &found->second;
    }
    const Record* find(Id id) const {
        auto found = m_records.find(id);
        return found == m_records.end() ? nullptr : &found->second;
    }
    bool contains(Id id) const { return m_records.count(id) != 0; }

    // Whether there was such a record.
    bool erase(Id id) { return m_records.erase(id) != 0; }
    // Removes the record and hands it over; none when there was no such record.
    std::optional<Record> take(Id id) {
        auto found = m_records.find(id);
        if (found == m_records.end()) return std::nullopt;
        std::optional<Record> record(std::move(found->second));
        m_records.erase(found);
        return record;
    }
    // Erases every record for which remove(record) is true.
    template <typename Predicate>
    void eraseIf(Predicate remove) {
        std::erase_if(m_records, [&remove](const auto& entry) { return remove(entry.second); });
    }
    void clear() { m_records.clear(); }

    // In the order the handles were given out, as (handle, record) pairs.
    auto begin() { return m_records.begin(); }
    auto end() { return m_records.end(); }
    auto begin() const { return m_records.begin(); }
    auto end() const { return m_records.end(); }
    bool empty() const { return m_records.empty(); }
    size_t size() const { return m_records.size(); }

private:
    std::map<Id, Record> m_records;
    Id m_next = 1;
};

// Handles for the controls the kit draws itself, which a desktop only numbers. They look like the
// window handles a desktop gives child windows: from 0x10000 up, in steps of four.
class ControlHandles {
public:
    ControlId next() {
        const ControlId id = m_next;
        m_next += 4;
        return id;
    }

private:
    ControlId m_next = 0x10000;
};

}  // namespace bs
