#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace vb {
class PrefStore;
}

// The six part kinds. The number goes into stock keys and shop node names; the index (number
// minus 1) picks bench buttons, replacement parts and the damage draw.
struct ComponentCategory {
    int number;
    int index;
    std::string_view name;
    int billPrice;  // dollars on the customer's bill
};

inline constexpr std::array<ComponentCategory, 6> ComponentCategories = {{
    {1, 0, "CPU", 50},
    {2, 1, "GPU", 200},
    {3, 2, "RAM", 300},
    {4, 3, "FAN", 250},
    {5, 4, "HD", 500},
    {6, 5, "Supply", 900},
}};

// Items 1..4 of a category are interchangeable replacements; only 1..3 are given on first run.
inline constexpr int ComponentItemCount = 4;
inline constexpr int SeededComponentItems = 3;

// Null when there is no such category. Names match exactly.
constexpr const ComponentCategory* CategoryByName(std::string_view name) {
    for (const auto& category : ComponentCategories)
        if (category.name == name) return &category;
    return nullptr;
}

constexpr const ComponentCategory* CategoryByIndex(int index) {
    return index >= 0 && index < static_cast<int>(ComponentCategories.size()) ? &ComponentCategories[index] : nullptr;
}

constexpr const ComponentCategory* CategoryByNumber(int number) { return CategoryByIndex(number - 1); }

// Stock of one item; an absent key is an empty shelf.
std::int32_t ComponentStock(const vb::PrefStore& store, int categoryNumber, int item);
void AddComponentStock(vb::PrefStore& store, int categoryNumber, int item);

// Takes one part of the category from the lowest-numbered item in stock. False, and nothing
// written, when every item of the category is at 0.
bool ConsumeComponent(vb::PrefStore& store, int categoryNumber);

// First run: one each of items 1..3 of every category. Keys already present are left alone.
void SeedComponentStock(vb::PrefStore& store);
