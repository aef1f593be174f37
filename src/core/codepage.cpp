/*
 * Builds the refusal around the character handed in, which is quoted unchanged.
 */
#include "core/codepage.h"

namespace velk {

std::string unrepresentableText(const std::string& character) {
    return "The character \"" + character +
           "\" cannot be written in the system's code page. Replace it and try again.";
}

}  // namespace velk
