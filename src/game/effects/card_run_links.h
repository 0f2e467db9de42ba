#pragma once
// How the run screen takes on its CardRun: the cards play on the run screen's own hand
// row and deck, announce on its signals, write into its traded stock and read its
// calendar, tokens, price and last candle's change. The pill slots and the action-lock
// controls are tied where the run screen builds them.

namespace qm {

class MainScreen;

void link_card_run(MainScreen& run);

}  // namespace qm
