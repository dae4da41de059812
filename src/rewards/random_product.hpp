// The draw behind the wheel's item slots and a special gift's surprise.
#pragma once

#include <string>

namespace zorvane {

// The label of a product with a price that the player lacks. Empty when the draw falls on a complete
// category or on a product that is not for sale.
std::string drawRandomProduct();

} // namespace zorvane
