/*
 * Writes identifiers as type name, slash and rest, and tells the types apart by how the text
 * begins.
 */
#include "game/model/CardId.h"

namespace zelvi {

CardId CardId::CreateFromId(std::string value) {
    return CardId(std::move(value));
}

CardId CardId::CreateStock(int order) {
    return CardId(std::string(CARD_TYPE_STOCK) + "/" + std::to_string(order));
}

CardId CardId::CreateUser(std::string_view id) {
    std::string value(CARD_TYPE_USER);
    value += '/';
    value += id;
    return CardId(std::move(value));
}

bool CardId::IsStock() const {
    return Value.starts_with(CARD_TYPE_STOCK);
}

bool CardId::IsUser() const {
    return Value.starts_with(CARD_TYPE_USER);
}

std::string CardId::GetUserId() const {
    // The type name and its "/" separator.
    constexpr std::size_t prefixLength = CARD_TYPE_USER.size() + 1;
    // "User/17" gives "17". The length test catches a bare "User", where substr would start beyond
    // the end and throw.
    if (!IsUser() || Value.size() < prefixLength) return "";
    return Value.substr(prefixLength);
}

}  // namespace zelvi
