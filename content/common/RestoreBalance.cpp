/*
 * Shows the held row only while the refusal's text is empty, and rereads the diamond count from
 * the saved preferences on every update.
 */
#include "content/common/RestoreBalance.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Label.h"
#include "vocab/SaveKeys.h"

void RestoreBalance::update() {
    const Label* refusal = message.get();
    const bool refused = refusal && !refusal->text.empty();
    if (GameObject* r = row.get()) r->setActive(!refused);
    if (Label* c = count.get()) c->setText(std::to_string(Prefs::getInt(savekey::kKimcuong)));
}
