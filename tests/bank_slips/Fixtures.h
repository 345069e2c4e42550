// Small titles and files shared by the slip tests.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "bank_slips/BolCodigoBarra.h"
#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolErro.h"
#include "bank_slips/BolRemessa.h"
#include "bank_slips/BolTexto.h"
#include "bank_slips/BolTitulo.h"

// Runs `f` and gives the message of the EBolErro it raises ("" when none).
template <class F>
QString MensagemDe(F &&f)
{
    try {
        f();
    } catch (const EBolErro &e) {
        return e.Mensagem();
    }
    return QString();
}

// A bank 001 title with a seven-digit agreement, wallet 18.
inline void PreencherTitulo001(TBolTitulo &t, int n = 1)
{
    TBolContaBancaria &c = t.Cedente.ContaBancaria;
    c.Banco.DefinirCodigo(QStringLiteral("1"));
    c.CodigoAgencia = QStringLiteral("1234");
    c.DigitoAgencia = QStringLiteral("5");
    c.NumeroConta = QStringLiteral("98765");
    c.DigitoConta = QStringLiteral("4");
    c.Convenio = QStringLiteral("1234567");
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Comércio Orvan Ltda");
    t.Cedente.CodigoCedente = QStringLiteral("1234567");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("0");
    t.Cedente.Endereco.Rua = QStringLiteral("Rua das Flores, 10");
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Conceição");
    t.Sacado.Endereco.Rua = QStringLiteral("Av. Brasil");
    t.Sacado.Endereco.Numero = QStringLiteral("500");
    t.Sacado.Endereco.Complemento = QStringLiteral("ap 3");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.Cidade = QStringLiteral("São Paulo");
    t.Sacado.Endereco.Estado = QStringLiteral("SP");
    t.Sacado.Endereco.CEP = QStringLiteral("01310100");
    t.Carteira = QStringLiteral("18");
    t.LayoutNN = lnC7_N10;
    t.NossoNumero = QString::number(12344 + n);
    t.NumeroDocumento = QStringLiteral("NF%1").arg(n);
    t.SeuNumero = QString::number(1000 + n);
    t.DataDocumento = QDate(2025, 2, 1);
    t.DataProcessamento = QDate(2025, 2, 1);
    t.DataVencimento = QDate(2025, 2, 22);
    t.ValorDocumento = TBolMoeda::DeCentavos(10000 * n);
}

// Writes `linhas` as a bank file and gives its path inside `dir`.
inline QString GravarArquivo(const QTemporaryDir &dir, const QString &nome, const QStringList &linhas)
{
    const QString caminho = QDir(dir.path()).filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(LinhasParaArquivo(linhas));
    return caminho;
}

// A line of `n` blanks with `trechos` laid at their positions (from 1).
inline QString LinhaCom(int n, std::initializer_list<std::pair<int, QString>> trechos)
{
    QString l(n, u' ');
    for (const auto &[pos, texto] : trechos)
        l.replace(pos - 1, texto.size(), texto);
    return l;
}
