#include "fsacmd/fsacmdregistration.h"

#include "fsacmd/ccmdfsadirectorymake.h"
#include "fsacmd/ccmdfsaeeprombackuprestore.h"
#include "fsacmd/ccmdfsaeeprombackupsave.h"
#include "fsacmd/ccmdfsaeepromreadfixeddata.h"
#include "fsacmd/ccmdfsaeepromwritefixeddata.h"
#include "fsacmd/ccmdfsaformateeprom.h"
#include "fsacmd/ccmdfsawritefile.h"

namespace FSACmd {

void registerCreators() {
    CCmdFSAEEpromBackupSave::registerCreator();
    CCmdFSAEEpromBackupRestore::registerCreator();
    CCmdFSAFormatEeprom::registerCreator();
    CCmdFSAEepromReadFixedData::registerCreator();
    CCmdFSADirectoryMake::registerCreator();
    CCmdFSAWriteFile::registerCreator();
    CCmdFSAEepromWriteFixedData::registerCreator();
}

}  // namespace FSACmd
