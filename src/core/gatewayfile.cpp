/*
 * Splits the gateway file's text into four lines, joins them again, and picks the domain for each
 * entry. Reading decodes the bytes from the ANSI code page before splitting; writing goes the
 * other way. A line's position decides its entry, so blank lines count.
 */
#include "core/gatewayfile.h"

#include "core/codepage.h"
#include "core/domainname.h"
#include "core/files.h"
#include "core/text.h"

namespace velk {

GatewayLines gatewayLinesFromText(const std::string& text) {
    GatewayLines lines;
    std::size_t n = 0, start = 0;
    while (n < lines.size() && start < text.size()) {
        std::size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        lines[n++] = trimBlanks(text.substr(start, end - start));
        // CR LF counts as one ending; taken as two, it would add an empty line and shift every
        // later domain by one entry.
        start = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::string gatewayFileText(const GatewayLines& lines) {
    std::string text;
    for (const std::string& line : lines) text += oneLine(line) + "\r\n";
    return text;
}

bool readGatewayFile(const std::string& path, GatewayLines& lines, std::string& error) {
    lines = {};
    if (!entryExists(path)) return true;
    std::string bytes;
    if (!readSettingsFile(path, bytes, error)) return false;
    lines = gatewayLinesFromText(fromCodePage(bytes, CodePage::Ansi));
    return true;
}

bool writeGatewayFile(const std::string& path, const GatewayLines& lines, std::string& error) {
    std::string bytes;
    // Text that the code page conversion refuses stops here, before the file on disk is touched.
    return toCodePage(gatewayFileText(lines), CodePage::Ansi, bytes, error) &&
           writeFileAtomically(path, bytes, error);
}

std::array<std::string, 4> domainsInForce(const GatewayLines& lines,
                                          const std::array<std::string, 4>& builtIn) {
    std::array<std::string, 4> domains = builtIn;
    for (std::size_t n = 0; n < lines.size(); ++n)
        if (!domainFault(lines[n])) domains[n] = lines[n];
    return domains;
}

}  // namespace velk
