// XSD validation of written documents against the published NF-e schemas.
#pragma once

#include <QString>

// Empty when `xml` validates against nfe-2.00/<schema>; otherwise the
// validator's messages.
QString ErrosXsd(const QString &xml, const QString &schema = QStringLiteral("nfe_v2.00.xsd"));

// Puts a placeholder XML-DSig signature (valid base64 values) before the
// closing NFe tag.
QString ComAssinaturaFicticia(const QString &xml);
