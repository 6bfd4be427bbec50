#pragma once
// A keyring held in memory, for tests of what the core does with the answers.

#include "platform/SecretStore.h"

#include <map>
#include <string>
#include <tuple>

namespace pelnor {

class MemorySecretStore : public SecretStore {
public:
    // What every call answers when not Done: Locked or Unavailable; Done makes it a working keyring.
    SecretStatus State = SecretStatus::Done;

    SecretReply Read(const SecretKey& key) override {
        if (State != SecretStatus::Done)
            return {State, "", "keyring not answering"};
        auto found = entries_.find(Index(key));
        if (found == entries_.end())
            return {SecretStatus::NotFound, "", "no such entry"};
        return {SecretStatus::Done, found->second, ""};
    }
    SecretReply Write(const SecretKey& key, const std::string& secret) override {
        if (State != SecretStatus::Done)
            return {State, "", "keyring not answering"};
        entries_[Index(key)] = secret;
        return {SecretStatus::Done, "", ""};
    }
    SecretReply Remove(const SecretKey& key) override {
        if (State != SecretStatus::Done)
            return {State, "", "keyring not answering"};
        entries_.erase(Index(key));
        return {SecretStatus::Done, "", ""};
    }
    std::size_t Size() const { return entries_.size(); }

private:
    using Index_t = std::tuple<std::string, std::string, std::string, int>;
    static Index_t Index(const SecretKey& key) {
        return {key.Account, key.Server, key.Login, static_cast<int>(key.Kind)};
    }
    std::map<Index_t, std::string> entries_;
};

} // namespace pelnor
