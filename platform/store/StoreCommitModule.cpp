/*
 * Commits a frame's pending store writes, skipping frames that have none.
 */
#include "platform/store/StoreCommitModule.h"

#include "platform/store/Store.h"

void StoreCommitModule::endOfFrame() {
    if (store_.pendingCount() == 0) return;
    store_.commit();
    if (afterCommit) afterCommit();
}
