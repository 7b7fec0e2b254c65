#pragma once

#include <rapidjson/document.h>
#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <cstddef>

namespace engine {

// JSON from the network or from files, read strictly: RapidJSON's default grammar, without
// recursion (deep input cannot exhaust the stack), and nothing but white space after the value.
// RapidJSON by itself stops at a NUL byte as if the text ended there, so a NUL after the value,
// with whatever follows it, is made an error here like any other trailing text. `ExtraFlags`
// adds parse flags (numbers as strings, say); the handler gets RapidJSON's SAX calls.
template <unsigned ExtraFlags = 0, class Handler>
rapidjson::ParseResult parseStrictJson(const char* data, size_t size, Handler& handler) {
  rapidjson::MemoryStream bytes(data, size);
  // As RapidJSON's own Parse(text, length): a UTF-8 byte order mark is skipped.
  rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> stream(bytes);
  rapidjson::Reader reader;
  rapidjson::ParseResult result =
      reader.Parse<rapidjson::kParseIterativeFlag | ExtraFlags>(stream, handler);
  // The reader stops at the first byte after the value and its white space that reads as NUL.
  if (!result.IsError() && stream.Tell() != size)
    result.Set(rapidjson::kParseErrorDocumentRootNotSingular, stream.Tell());
  return result;
}

// The same into a document, which is null after an error.
rapidjson::ParseResult parseStrictJson(const char* data, size_t size,
                                       rapidjson::Document& document);

}  // namespace engine
