/* Assembler lines for bytes embedded with .incbin: the read-only section and the label's
 * visibility as the object format spells them (ELF here, COFF for Windows). Shared by the
 * generated C and C++ sources that carry the resources and the card pictures. */
#pragma once

#if defined(_WIN32)
#define LV_EMBED_SECTION(name) "\t.section .rdata$" name ",\"dr\"\n"
/* Windows maps a program's pages one by one as they are read: the bytes stay in its image. */
#define LV_EMBED_FILE_SECTION(name) LV_EMBED_SECTION(name)
#define LV_EMBED_HIDDEN(label) ""
/* COFF has no section stack; the compiler's code before the embedded bytes is in .text. */
#define LV_EMBED_END "\t.text\n"
#elif defined(__EMSCRIPTEN__)
/* WebAssembly: a data segment of its own; the module's memory holds it from the start. */
#define LV_EMBED_SECTION(name) "\t.section .rodata." name ",\"\",@\n"
#define LV_EMBED_FILE_SECTION(name) LV_EMBED_SECTION(name)
#define LV_EMBED_HIDDEN(label) ""
/* WebAssembly's data symbols carry their size. */
#define LV_EMBED_SIZE(label, size) "\t.size " label ", " size "\n"
#define LV_EMBED_END "\t.text\n"
#else
#define LV_EMBED_SECTION(name) "\t.section .rodata." name ",\"a\",@progbits\n"
/* A section of its own, starting on a page: the bytes are read from the program's file when
 * asked for (resources/posix), so their pages are never touched and take no memory. It is
 * allocated all the same, because strip tools drop sections that are not (llvm-strip does). */
#define LV_EMBED_FILE_SECTION(name) "\t.section ." name ",\"a\",@progbits\n\t.balign 4096\n"
#define LV_EMBED_HIDDEN(label) "\t.hidden " label "\n"
#define LV_EMBED_END "\t.previous\n"
#endif
#ifndef LV_EMBED_SIZE
#define LV_EMBED_SIZE(label, size) ""
#endif
