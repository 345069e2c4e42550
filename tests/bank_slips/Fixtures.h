// Small titles and files shared by the slip tests.
#pragma once

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <utility>

#include "bank_slips/BolBancoClasse.h"
#include "bank_slips/BolCodigoBarra.h"
#include "bank_slips/BolCalculo.h"
#include "bank_slips/BolCnab.h"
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

// The assignor (a company) and the payer (a person in São Paulo) most
// titles use; the banks' tests differ in the payer's CEP.
inline void PreencherPartes(TBolTitulo &t, const QString &cep)
{
    t.Cedente.TipoInscricao = tiPessoaJuridica;
    t.Cedente.NumeroCPFCGC = QStringLiteral("12345678000195");
    t.Cedente.Nome = QStringLiteral("Comércio Orvan Ltda");
    t.Sacado.TipoInscricao = tiPessoaFisica;
    t.Sacado.NumeroCPFCGC = QStringLiteral("12345678909");
    t.Sacado.Nome = QStringLiteral("José da Conceição");
    t.Sacado.Endereco.Rua = QStringLiteral("Av. Brasil");
    t.Sacado.Endereco.Numero = QStringLiteral("500");
    t.Sacado.Endereco.Bairro = QStringLiteral("Centro");
    t.Sacado.Endereco.Cidade = QStringLiteral("São Paulo");
    t.Sacado.Endereco.Estado = QStringLiteral("SP");
    t.Sacado.Endereco.CEP = cep;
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
    PreencherPartes(t, QStringLiteral("01310100"));
    t.Cedente.CodigoCedente = QStringLiteral("1234567");
    t.Cedente.DigitoCodigoCedente = QStringLiteral("0");
    t.Cedente.Endereco.Rua = QStringLiteral("Rua das Flores, 10");
    t.Sacado.Endereco.Complemento = QStringLiteral("ap 3");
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

// 001's title moved to bank `banco`; gives its account, for the bank's own
// branch and account.
inline TBolContaBancaria &PreencherTituloDoBanco(TBolTitulo &t, int n, const QString &banco)
{
    PreencherTitulo001(t, n);
    TBolContaBancaria &c = t.Cedente.ContaBancaria;
    c.Banco.DefinirCodigo(banco);
    return c;
}

// A bank 756 title: 001's with the cooperative's branch, assignor code
// and wallet 1.
inline void PreencherTitulo756(TBolTitulo &t, int n = 1)
{
    TBolContaBancaria &c = PreencherTituloDoBanco(t, n, QStringLiteral("756"));
    c.CodigoAgencia = QStringLiteral("4321");
    c.DigitoAgencia = QStringLiteral("0");
    t.Cedente.CodigoCedente = QStringLiteral("98765");
    t.Carteira = QStringLiteral("1");
    t.NossoNumero = QString::number(n);
}

// For gtest's messages and comparisons.
inline std::string S(const QString &s) { return s.toStdString(); }

// The lines of a bank file.
inline QStringList LerArquivo(const QString &caminho)
{
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return LinhasDeArquivo(f.readAll());
}

// Writes the CNAB 240 remittance of `r` as `nome` inside `dir` (file
// 77 of 05/03/2025 14:07:09) and gives its lines.
inline QStringList GerarCnab240(TBolRemessa &r, const QTemporaryDir &dir, const QString &nome)
{
    r.NomeArquivo = QDir(dir.path()).filePath(nome);
    r.LayoutArquivo = laCNAB240;
    r.DataArquivo = QDateTime(QDate(2025, 3, 5), QTime(14, 7, 9));
    r.NumeroArquivo = 77;
    EXPECT_TRUE(r.GerarRemessa());
    return LerArquivo(r.NomeArquivo);
}

// Writes the CNAB 400 remittance of `r` as `nome` inside `dir` (file 12
// of 05/03/2025 09:30) and gives its lines.
inline QStringList GerarCnab400(TBolRemessa &r, const QTemporaryDir &dir, const QString &nome)
{
    r.NomeArquivo = QDir(dir.path()).filePath(nome);
    r.LayoutArquivo = laCNAB400;
    r.DataArquivo = QDateTime(QDate(2025, 3, 5), QTime(9, 30));
    r.NumeroArquivo = 12;
    EXPECT_TRUE(r.GerarRemessa());
    return LerArquivo(r.NomeArquivo);
}

// Every record of a CNAB 400 file 400 long and numbered from 1 in
// positions 395-400.
inline void ConferirRegistros400(const QStringList &l)
{
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].size(), 400) << i;
        EXPECT_EQ(Campo(l[i], 395, 400), QStringLiteral("%1").arg(i + 1, 6, 10, QChar(u'0'))) << i;
    }
}

// Every record of a CNAB 240 file 240 long, and the detail records between
// the two headers and the two trailers numbered from 1 in positions 9-13,
// each with its segment of `segmentos` ("PQPQ" for two titles) in 14.
inline void ConferirRegistros240(const QStringList &l, const char *segmentos)
{
    for (int i = 0; i < l.size(); ++i)
        EXPECT_EQ(l[i].size(), 240) << i;
    const QString s = QString::fromLatin1(segmentos);
    for (int i = 0; i < s.size(); ++i)
        EXPECT_EQ(Campo(l.value(i + 2), 9, 14), QStringLiteral("%1").arg(i + 1, 5, 10, QChar(u'0')) + s.at(i)) << i;
}

// The barcode's general digit, and its digitable line rebuilt into it
// with every digit checked.
inline void ConferirLinhaDigitavel(const QString &codigo)
{
    ASSERT_EQ(codigo.size(), 44);
    QString dv = Modulo11(codigo.left(4) + codigo.mid(5), 9);
    if (dv == u'0')
        dv = QStringLiteral("1");
    EXPECT_EQ(codigo.mid(4, 1), dv);
    TBolCobCodBar cb;
    cb.Codigo = codigo;
    QString l = cb.GetLinhaDigitavel();
    l.remove(u'.').remove(u' ');
    ASSERT_EQ(l.size(), 47);
    for (const auto &[de, n] : {std::pair{0, 9}, std::pair{10, 10}, std::pair{21, 10}})
        EXPECT_EQ(l.mid(de + n, 1), Modulo10(l.mid(de, n)));
    EXPECT_EQ(l.left(4) + l.mid(32, 1) + l.mid(33, 14) + l.mid(4, 5) + l.mid(10, 10) + l.mid(21, 10), codigo);
}

// The barcode of `t`: `inicio` (bank and currency), the due factor, the
// value, `campoLivre`, the general digit, and the digitable line made of it.
inline void ConferirCodigoBarra(const TBolTitulo &t, const QString &campoLivre, const QString &inicio)
{
    const auto cb = t.MontarCodigoBarra();
    const QString &c = cb->Codigo;
    ASSERT_EQ(c.size(), 44);
    EXPECT_EQ(c.left(4), inicio);
    EXPECT_EQ(c.mid(5, 4), FatorVencimento(t.DataVencimento));
    EXPECT_EQ(c.mid(9, 10), QStringLiteral("%1").arg(t.ValorDocumento.Centavos(), 10, 10, QChar(u'0')));
    EXPECT_EQ(c.mid(19), campoLivre);
    const QString dv = Modulo11(c.left(4) + c.mid(5), 9);
    EXPECT_EQ(c.mid(4, 1), dv == u'0' ? QStringLiteral("1") : dv);
    const QString l = QString(cb->GetLinhaDigitavel()).remove(u'.').remove(u' ');
    ASSERT_EQ(l.size(), 47);
    EXPECT_EQ(l.left(10), c.left(4) + c.mid(19, 5) + Modulo10(c.left(4) + c.mid(19, 5)));
    EXPECT_EQ(l.mid(10, 11), c.mid(24, 10) + Modulo10(c.mid(24, 10)));
    EXPECT_EQ(l.mid(21, 11), c.mid(34, 10) + Modulo10(c.mid(34, 10)));
    EXPECT_EQ(l.mid(32), c.mid(4, 15));
}

// `linhas` as a bank writes them: blank sequence numbers of CNAB 400
// records (395-400) and blank counts of CNAB 240 trailers (batch 18-23,
// file 18-23 and 24-29) filled in; whatever a test wrote there stays.
inline QStringList ComoDoBanco(QStringList linhas)
{
    const QString brancos(6, u' ');
    const auto seBranco = [&](QString &l, int pos, qsizetype valor) {
        if (l.mid(pos - 1, 6) == brancos)
            l.replace(pos - 1, 6, QStringLiteral("%1").arg(valor, 6, 10, QChar(u'0')));
    };
    qsizetype lotes = 0, inicioLote = 1;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        QString &l = linhas[i];
        if (l.size() == 400) {
            seBranco(l, 395, i + 1);
        } else if (l.size() == 240 && i > 0) {
            const QChar tipo = l.at(7);
            if (tipo == u'1') {
                ++lotes;
                inicioLote = i;
            } else if (tipo == u'5') {
                seBranco(l, 18, i - inicioLote + 1);
            } else if (tipo == u'9') {
                seBranco(l, 18, std::max<qsizetype>(lotes, 1));
                seBranco(l, 24, i + 1);
            }
        }
    }
    return linhas;
}

// Writes `linhas` (ComoDoBanco) as a bank file and gives its path inside `dir`.
inline QString GravarArquivo(const QTemporaryDir &dir, const QString &nome, const QStringList &linhas)
{
    const QString caminho = QDir(dir.path()).filePath(nome);
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(LinhasParaArquivo(ComoDoBanco(linhas)));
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

// `linha` with `texto` laid at position `pos` (from 1).
inline QString Por(QString linha, int pos, const QString &texto)
{
    return linha.replace(pos - 1, texto.size(), texto);
}

// The remittance `banco` writes for the title `t` alone, asked of the bank
// class directly (a CNAB 400 file).
inline QStringList RemessaDe(const TBolBancoClasse &banco, const TBolTitulo &t)
{
    TBolRemessa r;
    r.Titulos.IncluirCopia(t);
    QStringList l;
    EXPECT_TRUE(banco.GerarRemessa(r, l));
    return l;
}

// Writes the CNAB 400 return `linhas` as `nome` inside `dir` and reads it
// into `r`: file 42 of 05/03/2025 with `titulos` titles, as the return
// tests write their headers. Call it under ASSERT_NO_FATAL_FAILURE.
inline void LerRetorno400(TBolRemessa &r, const QTemporaryDir &dir, const QString &nome, const QStringList &linhas, int titulos)
{
    r.NomeArquivo = GravarArquivo(dir, nome, linhas);
    ASSERT_TRUE(r.LerRetorno());
    EXPECT_EQ(r.LayoutArquivo, laCNAB400);
    EXPECT_EQ(r.NumeroArquivo, 42);
    EXPECT_EQ(r.DataArquivo.date(), QDate(2025, 3, 5));
    ASSERT_EQ(r.Titulos.Count(), titulos);
}

// The assignor of a return title as the tests' details and headers give
// it: the company of PreencherPartes, "COMERCIO ORVAN", bank `banco`.
inline void ConferirCedenteRetorno(const TBolTitulo &t, const QString &banco)
{
    EXPECT_EQ(t.Cedente.TipoInscricao, tiPessoaJuridica);
    EXPECT_EQ(t.Cedente.NumeroCPFCGC, QStringLiteral("12345678000195"));
    EXPECT_EQ(t.Cedente.Nome, QStringLiteral("COMERCIO ORVAN"));
    EXPECT_EQ(t.Cedente.ContaBancaria.Banco.Codigo(), banco);
}
