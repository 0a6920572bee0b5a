#pragma once
#include "QXNetRequest.h"

// The account service's request object; it sends exactly as the plain request does.
class QXQxUserRequest : public QXNetRequest {
    Q_OBJECT
public:
    using QXNetRequest::QXNetRequest;
};
