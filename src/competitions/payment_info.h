#pragma once

#include "engine/json_fields.h"

#include "competitions/currency.h"

// One way to pay a tournament's entry or reset fee.
struct PaymentInfo {
    Currency currency = Currency::Free;
    int price = 0;

    FIVESHOT_FIELDS(PaymentInfo, currency, price)
};
