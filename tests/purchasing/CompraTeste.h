// The purchasing fixture: the fiscal fixture with its entry-CFOP rules, a
// supplier in São Paulo with address and CNPJ, and a receipt of one item
// that passes every check of the finalisation.
#pragma once

#include "fiscal/escrituracao/EscritTeste.h"

#include "purchasing/RecebimentoTeste.h"
#include "purchasing/documento/Recebimento.h"

#include "fiscal/nfe/ServicosNFe.h"

class CompraTeste : public EscritTeste
{
protected:
    static constexpr int kFornecedor = 40;
    static constexpr const char *kCnpj = "61585865000151";

    void SetUp() override
    {
        EscritTeste::SetUp();
        exec("INSERT INTO cliente (codigo, nome, cpfcgc, inscestrg, municipio, endereco, tpcad, naocontribuinte) VALUES "
             "(40, 'FORNECEDOR SP', '61.585.865/0001-51', '110042490114', 1, 'RUA DAS FLORES', 'F', '0')");
        exec("UPDATE cliente SET endereco = 'AV. RIO BRANCO' WHERE codigo = 30");
        exec("UPDATE estoque SET custo = 2, fatorc = 1");
    }

    // The 44 digits of an NF-e key of the supplier (UF 35) for the series and number.
    static QString chave(const QString &cnpj, int serie, qint64 numero)
    {
        const QString base = QStringLiteral("352403") + cnpj + QStringLiteral("55") +
                             QStringLiteral("%1").arg(serie, 3, 10, QLatin1Char('0')) +
                             QStringLiteral("%1").arg(numero, 9, 10, QLatin1Char('0')) + QStringLiteral("100000001");
        return base + DigitoModulo11(base);
    }

    static tItemRecebimento item(int produto, Currency quant, Currency unitario, const char *cfop = "5102",
                                 const char *cst = "000")
    {
        tItemRecebimento it = ItemRecebimento(produto, quant, unitario, cfop, cst);
        const Currency v = (quant * unitario).rounded(2);
        if (QString::fromLatin1(cst).endsWith(QLatin1String("00"))) {
            it.baseIcms = v;
            it.aliqIcms = Currency(18);
        }
        return it;
    }

    // The header totals as the items give them.
    static void fecha(tRecebimento &r) { FechaRecebimento(r); }

    // A receipt of document 1234 series 1 of model 01 with 10 x 10,00 of product 1.
    tRecebimento recebimento(const char *modelo = "01", qint64 numero = 1234)
    {
        tRecebimento r;
        r.modelo = QString::fromLatin1(modelo);
        r.numero = numero;
        r.serie = QStringLiteral("1");
        r.fornec = kFornecedor;
        r.emissao = QDate(2024, 3, 4);
        r.dtEntrada = QDate(2024, 3, 5);
        r.itens << item(1, Currency(10), Currency(10));
        if (r.modelo == QLatin1String("55") || r.modelo == QLatin1String("65"))
            r.chave = chave(QString::fromLatin1(kCnpj), 1, numero);
        fecha(r);
        return r;
    }

    int linhas(const char *tabela, const char *onde = "1 = 1")
    {
        return conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QLatin1String(tabela), QLatin1String(onde)));
    }
    Currency moeda(const QString &sql, const ParametrosSql &p = {}) { return Currency::fromVariant(valor(sql, p)); }
};
