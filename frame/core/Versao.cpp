#include "frame/core/Versao.h"
