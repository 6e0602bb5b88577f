/*
 * Lets scripts reach the rows' parent node and nothing else of Missions.
 */
#include "computer/Missions.h"

#include "engine/core/bindings.h"

void bind_Missions(vb::Bindings& bindings) {
    bindings.bind_class<Missions>("Missions").field("MissionPnl", &Missions::MissionPnl);
}
