#pragma once
// A real save store on a temporary file, installed as the game's store for one test.
#include <memory>

#include "platform/store/Prefs.h"
#include "platform/store/Store.h"
#include "tests/support/RunBinary.h"

class TempStore {
public:
    TempStore() : store_(std::make_unique<Store>(dir_.file("save.db"))) {
        Prefs::setStore(store_.get());
    }
    ~TempStore() { Prefs::setStore(nullptr); }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;
    Store& store() { return *store_; }
    std::string path() const { return dir_.file("save.db"); }

private:
    TempDir dir_;
    std::unique_ptr<Store> store_;
};
