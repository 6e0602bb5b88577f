/*
 * Publishes five Mail_Manager methods and four of its fields to scripts; each string is the
 * script-side name, so renaming a C++ member need not change what scripts call it.
 */
#include "computer/Mail_Manager.h"

#include "engine/core/bindings.h"
#include "workshop/GameManager.h"

void bind_Mail_Manager(vb::Bindings& bindings) {
    using M = Mail_Manager;
    bindings.bind_class<M>("Mail_Manager")
        .call("Select_Label", &M::Select_Label)
        .call("ShowMail", &M::ShowMail)
        .call("AssignTask", &M::AssignTask)
        .call("ConfirmTask", &M::ConfirmTask)
        .call("GeneratingData", &M::GeneratingData)
        .field("MailLabels", &M::MailLabels)
        .field("MailPanel", &M::MailPanel)
        .field("Mail", &M::Mail)
        .field("GM", &M::GM);
}
