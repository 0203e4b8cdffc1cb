#pragma once

#include <string>
#include <string_view>

namespace zelvi {

// Where a card comes from, in a form that stays the same across starts so
// that the rotation can be stored: "Stock/" + position in the repository, or
// "User/" + the user card's own identifier.
class CardId {
public:
    static constexpr std::string_view CARD_TYPE_STOCK = "Stock";
    static constexpr std::string_view CARD_TYPE_USER = "User";

    // An identifier with exactly this text (read back from storage).
    static CardId CreateFromId(std::string value);
    static CardId CreateStock(int order);
    static CardId CreateUser(std::string_view id);

    const std::string& GetValue() const { return Value; }

    bool IsStock() const;
    bool IsUser() const;
    // The user card's identifier for a user identifier; "" for any other.
    std::string GetUserId() const;

    // Ordinal comparison of the texts.
    friend bool operator==(const CardId& a, const CardId& b) = default;

private:
    explicit CardId(std::string value) : Value(std::move(value)) {}

    std::string Value;
};

}  // namespace zelvi
