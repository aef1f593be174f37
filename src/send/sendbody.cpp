/*
 * Joins the text that goes after a message body, holding no state; completedBody formats the reply
 * block itself but takes the signature ready made.
 */
#include "send/sendbody.h"

#include "client/reading.h"

namespace velk {

std::string signatureBlock(const std::string& line1, const std::string& line2,
                           const std::string& line3) {
    std::string out = "\r\n\r\n-- \r\n";
    for (const std::string* line : {&line1, &line2, &line3})
        if (!line->empty()) out += *line + "\r\n";
    return out + "\r\n";
}

std::string surbBlockText(const std::string& fileText) {
    std::string out;
    for (const std::string& field : fieldReading(fileText)) out += field + "\r\n";
    return out;
}

std::string completedBody(const std::string& body, const std::string& signature,
                          const std::string* blockFile) {
    std::string out = body + signature;
    // Null means no block; a block with empty text still gets the line ends around it.
    if (blockFile) out += "\r\n\r\n\r\n" + surbBlockText(*blockFile) + "\r\n";
    return out;
}

}  // namespace velk
