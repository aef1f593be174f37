// The newsgroups box text: cleaning, the crosspost forms of every gateway, the group count and
// the gateway address, from any typed or pasted text.
#include <algorithm>

#include "core/gateways.h"
#include "fuzzcheck.h"
#include "send/gateway.h"

using velk::fuzz::check;

// Turns the input into one newsgroups text, cleans it once and takes the cleaned text through the
// gateway numbers 0 to 4. For each number the crosspost form, where there is one, goes on to the
// group count and the gateway address; where there is none, the address is built from the cleaned
// text itself.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text = velk::fuzz::asText(data, size);

    const std::string clean = velk::cleanNewsgroups(text);
    std::string noBlanks = text;
    noBlanks.erase(std::remove(noBlanks.begin(), noBlanks.end(), ' '), noBlanks.end());
    // A last comma that cleaning took off is put back for the comparison: "a, b," must become
    // "a,b", which with a comma added equals "a,b,".
    check(clean == noBlanks || clean + ',' == noBlanks,
          "cleaning drops the blanks and at most one last comma");

    const auto commas = std::count(clean.begin(), clean.end(), ',');
    // A typed '+' or '=' already joins two groups, so "a+b,c" has one join and one comma and must
    // count as three groups.
    const auto joins =
        std::count_if(clean.begin(), clean.end(), [](char c) { return c == '+' || c == '='; });
    for (int gateway = 0; gateway <= 4; ++gateway) {
        const std::string listText = gateway == 0 ? "None" : velk::gatewayEntry(gateway);
        const auto form = velk::crosspostForm(clean, listText);
        if (commas == 0) {
            check(form && *form == clean, "a text without commas stands as it is");
        } else if (gateway >= 1 && gateway <= 3) {
            check(form && form->size() == clean.size() && form->find(',') == std::string::npos,
                  "every comma is joined");
            check(velk::countGroups(*form) == 1 + commas + joins, "groups counted");
        } else {
            check(!form, "no crosspost form without a crossposting gateway");
        }
        const std::string address = velk::gatewayAddress(form.value_or(clean), gateway, "20261221");
        check(gateway == 0 ? address.empty()
                           : address.find(form.value_or(clean)) != std::string::npos,
              "the address names the groups");
    }
    return 0;
}
