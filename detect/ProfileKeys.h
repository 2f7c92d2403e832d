// How a profile's matching keys are read: the "Model" list cut into tokens,
// and the "Search" pattern lower-cased and compiled. Detection and the
// profile database tool both read them here, so they agree by construction.
#pragma once

#include <string>

#include <boost/regex.hpp>
#include <boost/tokenizer.hpp>

// Byte-wise lower-casing of the classic locale: only 'A' to 'Z' change, so
// bytes of other encodings pass through untouched.
void LowerClassic(std::string& text);

// Hands each token of a "Model" text to `visit` in order, until it answers
// false. Only "," separates, and empty tokens are dropped, so white space
// stays part of the token it touches.
template <typename Visit>
void ForEachModelToken(const std::string& list, Visit&& visit)
{
    const boost::char_separator<char> commas(",");
    for (const std::string& token : boost::tokenizer<boost::char_separator<char>>(list, commas))
        if (!visit(token)) return;
}

// Compiles a lowered "Search" pattern as detection does (Perl syntax, case
// sensitive). False when it does not compile, with the compiler's message in
// `*error` when asked for.
bool CompileSearch(const std::string& lowered, boost::regex& expression, std::string* error = nullptr);
