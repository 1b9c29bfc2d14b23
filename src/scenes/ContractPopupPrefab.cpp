#include "src/scenes/ContractPopupPrefab.h"

#include "src/contracts/ContractPopup.h"
#include "src/scenes/PopupFrame.h"

namespace Caramora {

void ContractPopupPrefab::Build(eng::Object& root) {
    PopupFrame::Build<ContractPopup>(root);
}

}  // namespace Caramora
