/* The program's type descriptions first in its relocated read-only data, before the tables of
   virtual functions: each points into the C++ runtime library, so the loader writes every page that
   holds one. Together they make some forty written pages instead of one in every three of the
   section's 550. Added to the linker's own layout (lld). */
SECTIONS
{
  .data.rel.ro : { *(.data.rel.ro._ZTI*) *(.data.rel.ro) *(.data.rel.ro.*) }
}
INSERT BEFORE .dynamic;
