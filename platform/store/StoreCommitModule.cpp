#include "platform/store/StoreCommitModule.h"

#include "platform/store/Store.h"

void StoreCommitModule::endOfFrame() {
    if (store_.pendingCount() > 0) store_.commit();
}
