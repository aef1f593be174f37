#pragma once
// The text that completes a message body before it is written out.
#include <string>

namespace velk {

// CR LF, then CR LF "-- " CR LF, each non-empty line with CR LF, then CR LF.
std::string signatureBlock(const std::string& line1, const std::string& line2,
                           const std::string& line3);

// A reply block file's text, read field by field, each field followed by CR LF.
std::string surbBlockText(const std::string& fileText);

// The body as completion leaves it: `body`, then `signature` (signatureBlock's text, or empty),
// then with an included reply block (`blockFile`, its file's text) CR LF, CR LF CR LF, the
// block's text and CR LF.
std::string completedBody(const std::string& body, const std::string& signature,
                          const std::string* blockFile);

}  // namespace velk
