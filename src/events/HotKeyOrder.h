#pragma once

#include <cstddef>
#include <vector>

#include "config/HotKeyRecord.h"

namespace tarn {

// The utility looks hot keys up in ascending key-word order (compared unsigned), so every
// insertion keeps that order. A new record goes before the records with an equal key word: the
// one added last is found first.
// Inserts `record` before the first record whose key word is not below its own and returns the
// index it took.
std::size_t insertHotKeyInOrder(std::vector<HotKeyRecord>& records, HotKeyRecord record);

} // namespace tarn
