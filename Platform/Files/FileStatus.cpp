#include "Platform/Files/FileStatus.h"

#include <cerrno>

namespace qvplat {

OSErr fileStatus(int error) {
    switch (error) {
        case 0:
            return noErr;
        // A chain of links without end never reaches an object, so there is none to find.
        case ENOENT:
        case ELOOP:
            return fnfErr;
        case ENOTDIR:
            return dirNFErr;
        case EEXIST:
            return dupFNErr;
        case ENOTEMPTY:
        case EBUSY:
        case ETXTBSY:
            return fBsyErr;
        case EACCES:
        case EPERM:
            return afpAccessDenied;
        case EROFS:
            return wPrErr;
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return dskFulErr;
        case ENAMETOOLONG:
            return errFSNameTooLong;
        case EMFILE:
        case ENFILE:
            return tmfoErr;
        case EXDEV:
            return diffVolErr;
        case EISDIR:
            return notAFileErr;
        case EINVAL:
            return paramErr;
        case ENOMEM:
            return memFullErr;
        default:
            return ioErr;
    }
}

OSErr lastFileStatus() { return fileStatus(errno); }

OSErr callStatus(int result) { return result == 0 ? OSErr{noErr} : lastFileStatus(); }

}  // namespace qvplat
