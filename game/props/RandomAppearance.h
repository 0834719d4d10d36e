#pragma once

#include "engine/core/TypeBuilder.h"

namespace pa::game {

// Keeps its object in only a share of level starts: it stays for a draw n of 0..99 up to
// randomPercentage, so p in 0..99 stays (whole part of p + 1) times in 100, 99 or more always,
// and a negative value never.
class RandomAppearance : public Component {
public:
    float randomPercentage = 0;

    static void Describe(TypeBuilder<RandomAppearance>& t);
    void OnStart() override;
};

}  // namespace pa::game
