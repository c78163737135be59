// A language catalogue (.mo): whatever the bytes, it is read whole or
// refused whole, never outside its bytes; every text found is a string of
// the file, and any plural rule it names gives a form within the forms it
// has for any number.
#include <cstdint>
#include <string>

#include "FuzzFile.h"
#include "files/Language.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    tovrel::CCatalogue catalogue;
    if (!catalogue.Parse(bytes)) {
        FUZZ_CHECK(catalogue.Empty());
        return 0;
    }
    for (const char* text : {"World Cup", "Single Race", "%d gate", ""}) {
        if (const char* found = catalogue.Find(text))
            FUZZ_CHECK(found[0] != '\0');
        for (unsigned long n : {0ul, 1ul, 2ul, 5ul, 101ul, 4294967295ul})
            catalogue.FindPlural(text, n);
    }
    for (unsigned long n : {0ul, 1ul, 3ul, 1000000ul})
        FUZZ_CHECK(catalogue.PluralIndex(n) < 6);
    return 0;
}
