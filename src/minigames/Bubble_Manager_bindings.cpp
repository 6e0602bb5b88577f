/*
 * Gives scripts the placing and coin calls and the references to the coin bar's parts and the top
 * line. The bubble and spot lists and the score are not bound.
 */
#include "minigames/Bubble_Manager.h"

#include "engine/core/bindings.h"
#include "engine/ui/text_label.h"

void bind_Bubble_Manager(vb::Bindings& bindings) {
    bindings.bind_class<Bubble_Manager>("Bubble_Manager")
        .call("_startPos", &Bubble_Manager::_startPos)
        .call("_AssignPos", &Bubble_Manager::_AssignPos)
        .call("_AddCoin", &Bubble_Manager::_AddCoin)
        .field("CoinBar", &Bubble_Manager::CoinBar)
        .field("CoinTargetPos", &Bubble_Manager::CoinTargetPos)
        .field("CoinTxt", &Bubble_Manager::CoinTxt)
        .field("BubbleDestroy", &Bubble_Manager::BubbleDestroy);
}
