// The SINTEGRA records' published layout (Convênio ICMS 57/95), field by
// field, and the reading of a line by it: every field checked against its
// kind and every line 126 characters long.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

namespace LeiauteSintegra {

// One field of a record: name, width, numeric ("N") or text ("X").
struct Campo
{
    // Also the key under which Le stores the value, so names must not repeat within a record; this
    // is why 61 has brancos1 and brancos2.
    const char *nome;
    int largura;
    // 'N' accepts digits only. A field left blank therefore has to be 'X', as the brancos fields
    // are.
    char tipo;
};

// The published layouts, field by field.
inline const QHash<QString, QList<Campo>> &Leiautes()
{
    // Built on the first call and shared afterwards. The order of the fields gives their
    // positions, as no offset is stored, and the widths of a record must add up to 126: for 74, 2
    // + 8 + 14 + 13 + 13 + 1 + 14 + 14 + 2 + 45.
    static const QHash<QString, QList<Campo>> t = {
        {"10", {{"tipo", 2, 'N'}, {"cnpj", 14, 'N'}, {"ie", 14, 'X'}, {"nome", 35, 'X'}, {"municipio", 30, 'X'}, {"uf", 2, 'X'},
                {"fax", 10, 'N'}, {"inicio", 8, 'N'}, {"fim", 8, 'N'}, {"convenio", 1, 'X'}, {"natureza", 1, 'X'},
                {"finalidade", 1, 'X'}}},
        {"11", {{"tipo", 2, 'N'}, {"logradouro", 34, 'X'}, {"numero", 5, 'N'}, {"complemento", 22, 'X'}, {"bairro", 15, 'X'},
                {"cep", 8, 'N'}, {"contato", 28, 'X'}, {"telefone", 12, 'N'}}},
        {"50", {{"tipo", 2, 'N'}, {"cnpj", 14, 'N'}, {"ie", 14, 'X'}, {"data", 8, 'N'}, {"uf", 2, 'X'}, {"modelo", 2, 'N'},
                {"serie", 3, 'X'}, {"numero", 6, 'N'}, {"cfop", 4, 'N'}, {"emitente", 1, 'X'}, {"total", 13, 'N'},
                {"base", 13, 'N'}, {"icms", 13, 'N'}, {"isenta", 13, 'N'}, {"outras", 13, 'N'}, {"aliquota", 4, 'N'},
                {"situacao", 1, 'X'}}},
        {"54", {{"tipo", 2, 'N'}, {"cnpj", 14, 'N'}, {"modelo", 2, 'N'}, {"serie", 3, 'X'}, {"numero", 6, 'N'}, {"cfop", 4, 'N'},
                {"cst", 3, 'X'}, {"item", 3, 'N'}, {"produto", 14, 'X'}, {"quantidade", 11, 'N'}, {"valor", 12, 'N'},
                {"desconto", 12, 'N'}, {"base", 12, 'N'}, {"basest", 12, 'N'}, {"ipi", 12, 'N'}, {"aliquota", 4, 'N'}}},
        {"60M", {{"tipo", 3, 'X'}, {"data", 8, 'N'}, {"serie", 20, 'X'}, {"equipamento", 3, 'N'}, {"modelo", 2, 'X'},
                 {"cooInicial", 6, 'N'}, {"cooFinal", 6, 'N'}, {"crz", 6, 'N'}, {"cro", 3, 'N'}, {"vendaBruta", 16, 'N'},
                 {"gt", 16, 'N'}, {"brancos", 37, 'X'}}},
        {"60A", {{"tipo", 3, 'X'}, {"data", 8, 'N'}, {"serie", 20, 'X'}, {"totalizador", 4, 'X'}, {"valor", 12, 'N'},
                 {"brancos", 79, 'X'}}},
        {"60I", {{"tipo", 3, 'X'}, {"data", 8, 'N'}, {"serie", 20, 'X'}, {"modelo", 2, 'X'}, {"coo", 6, 'N'}, {"item", 3, 'N'},
                 {"produto", 14, 'X'}, {"quantidade", 13, 'N'}, {"valor", 13, 'N'}, {"base", 12, 'N'}, {"situacao", 4, 'X'},
                 {"icms", 12, 'N'}, {"brancos", 16, 'X'}}},
        {"60R", {{"tipo", 3, 'X'}, {"mes", 2, 'N'}, {"ano", 4, 'N'}, {"produto", 14, 'X'}, {"quantidade", 13, 'N'},
                 {"valor", 16, 'N'}, {"base", 16, 'N'}, {"situacao", 4, 'X'}, {"brancos", 54, 'X'}}},
        {"61", {{"tipo", 2, 'N'}, {"brancos1", 14, 'X'}, {"brancos2", 14, 'X'}, {"data", 8, 'N'}, {"modelo", 2, 'N'},
                {"serie", 3, 'X'}, {"subserie", 2, 'X'}, {"inicial", 6, 'N'}, {"final", 6, 'N'}, {"total", 13, 'N'},
                {"base", 13, 'N'}, {"icms", 12, 'N'}, {"isenta", 13, 'N'}, {"outras", 13, 'N'}, {"aliquota", 4, 'N'},
                {"branco", 1, 'X'}}},
        {"61R", {{"tipo", 3, 'X'}, {"mes", 2, 'N'}, {"ano", 4, 'N'}, {"produto", 14, 'X'}, {"quantidade", 13, 'N'},
                 {"valor", 16, 'N'}, {"base", 16, 'N'}, {"aliquota", 4, 'N'}, {"brancos", 54, 'X'}}},
        {"70", {{"tipo", 2, 'N'}, {"cnpj", 14, 'N'}, {"ie", 14, 'X'}, {"data", 8, 'N'}, {"uf", 2, 'X'}, {"modelo", 2, 'N'},
                {"serie", 1, 'X'}, {"subserie", 2, 'X'}, {"numero", 6, 'N'}, {"cfop", 4, 'N'}, {"total", 13, 'N'},
                {"base", 14, 'N'}, {"icms", 14, 'N'}, {"isenta", 14, 'N'}, {"outras", 14, 'N'}, {"frete", 1, 'N'},
                {"situacao", 1, 'X'}}},
        {"74", {{"tipo", 2, 'N'}, {"data", 8, 'N'}, {"produto", 14, 'X'}, {"quantidade", 13, 'N'}, {"valor", 13, 'N'},
                {"posse", 1, 'X'}, {"cnpj", 14, 'N'}, {"ie", 14, 'X'}, {"uf", 2, 'X'}, {"brancos", 45, 'X'}}},
        {"75", {{"tipo", 2, 'N'}, {"inicio", 8, 'N'}, {"fim", 8, 'N'}, {"produto", 14, 'X'}, {"ncm", 8, 'X'}, {"descricao", 53, 'X'},
                {"unidade", 6, 'X'}, {"ipi", 5, 'N'}, {"icms", 4, 'N'}, {"reducao", 5, 'N'}, {"basest", 13, 'N'}}},
    };
    return t;
}

using Linha = QHash<QString, QString>;

// A line split by its record's layout; every field is checked against its
// kind and the record's total width is 126.
inline Linha Le(const QString &linha)
{
    Linha l;
    // An EXPECT does not stop the reading, so a line of the wrong length is still split and its
    // fields can be reported as well.
    EXPECT_EQ(linha.size(), 126) << qPrintable(linha);
    // Records 60 are told apart by their third character, while 61 needs it only for 61R: a line
    // starting with "60M" gives "60M", and "61" followed by blanks gives "61". The rest use two
    // characters.
    const QString id = linha.startsWith(QLatin1String("60")) || linha.startsWith(QLatin1String("61R")) ? linha.left(3) : linha.left(2);
    // Record 90 is read by fixed positions because its middle part is a run of totals, not a set
    // of named fields. The parts still make 2 + 14 + 14 + 95 + 1 = 126, and it returns before the
    // digit check.
    if (id == QLatin1String("90")) {
        l[QStringLiteral("tipo")] = id;
        l[QStringLiteral("cnpj")] = linha.mid(2, 14);
        l[QStringLiteral("ie")] = linha.mid(16, 14);
        l[QStringLiteral("totais")] = linha.mid(30, 95).trimmed();
        l[QStringLiteral("quantos90")] = linha.mid(125, 1);
        return l;
    }
    const auto it = Leiautes().find(id);
    // ADD_FAILURE marks the test as failed without stopping it. The empty result has no "tipo", so
    // DoTipo does not pick it up under a record's name.
    if (it == Leiautes().end()) {
        ADD_FAILURE() << "registro desconhecido: " << qPrintable(linha);
        return l;
    }
    int pos = 0, soma = 0;
    // Checks the table itself before using it: a mistyped width would shift each field after it,
    // and this tells such a slip from a bad line.
    for (const Campo &c : *it) soma += c.largura;
    EXPECT_EQ(soma, 126) << qPrintable(id);
    for (const Campo &c : *it) {
        // The start of a field is the sum of the widths before it: in record 74, data starts at 2
        // and produto at 10.
        const QString v = linha.mid(pos, c.largura);
        if (c.tipo == 'N') {
            for (QChar ch : v) EXPECT_TRUE(ch.isDigit()) << qPrintable(id) << "." << c.nome << " = '" << qPrintable(v) << "'";
        }
        // The value keeps its padding, so a caller comparing a text field has to trim it or expect
        // the blanks.
        l[QString::fromLatin1(c.nome)] = v;
        pos += c.largura;
    }
    return l;
}

// Returns the lines of one record type in file order. Each line goes through Le, whatever its
// type, so asking for one type also checks the layout of the others. The type is compared with the
// whole first field: "60M" finds lines, "60" does not.
inline QList<Linha> DoTipo(const QStringList &linhas, const QString &tipo)
{
    QList<Linha> r;
    for (const QString &s : linhas) {
        const Linha l = Le(s);
        if (l.value(QStringLiteral("tipo")) == tipo) r << l;
    }
    return r;
}

} // namespace LeiauteSintegra
