/*
 * Exposes the work window to scripts: opening, finishing and closing it, plus its bar, button and
 * two pages. The labels, file range and heading text are not bound.
 */
#include "computer/ApplicationWork.h"

#include "engine/core/bindings.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

void bind_ApplicationWork(vb::Bindings& bindings) {
    using A = ApplicationWork;
    bindings.bind_class<A>("ApplicationWork")
        .call("openPnl", &A::openPnl)
        .call("OnComplete", &A::OnComplete)
        .call("ClosePnl", &A::ClosePnl)
        .field("FillImg", &A::FillImg)
        .field("DoneBtn", &A::DoneBtn)
        .field("detailPnl", &A::detailPnl)
        .field("completionPnl", &A::completionPnl);
}
