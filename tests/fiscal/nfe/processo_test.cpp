// "Processar NF-e" of the consult, from the note's text to its authorisation,
// with the UniNFe stand-in answering the text file it is handed.
#include "Notas.h"
#include "common/PastasNFe.h"
#include "common/Povoado.h"
#include "TrocaNFeTeste.h"

#include "fiscal/nfe/AmbienteNFe.h"
#include "fiscal/UnitFisco_NfCon.h"
#include "frame/controls/Edits.h"

// The environment returned by AmbienteNFe() is shared by reference, so it is reset both before and
// after each test.
class ProcessoNFe : public Povoado<NotasNFe>
{
protected:
    void Povoa() override
    {
        PastasNFe(pasta());
        SetEsperaMaximaNFe(3000);
        AmbienteNFe() = tNFeAmbiente();
        // Must follow the reset above, which would otherwise overwrite the flag.
        AmbienteNFe().AmbienteAvisado = true;
        servico = std::make_unique<ServicoNFeSimulado>(pasta() + QStringLiteral("/envio/"), pasta() + QStringLiteral("/retorno/"));
    }
    void TearDown() override
    {
        servico.reset();
        SetEsperaMaximaNFe(0);
        AmbienteNFe() = tNFeAmbiente();
        NotasNFe::TearDown();
    }
    // Gives the first column of the first row, trimmed. No row and a blank value both come back as
    // an empty string.
    QString texto(const char *sql)
    {
        TQuery q;
        SQL_Consulta(QString::fromLatin1(sql), &q);
        return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
    }
    std::unique_ptr<ServicoNFeSimulado> servico;
};

TEST_F(ProcessoNFe, NotaEscritaEnviadaEAutorizada)
{
    vendaEstadual();
    const QString chave = QStringLiteral("35260311222333000181550010000010011000010010");
    const QString base = BaseArquivoNFe(1, QStringLiteral("11222333000181"), QDateTime(QDate(2026, 3, 5), QTime(10, 30)));
    const QString recibo = QStringLiteral("351000000000777");
    // Each answer names the next file: the text reply gives the key, the key names the lot file,
    // lot 12 padded to 15 digits names the receipt file, and the receipt names the result. In the
    // last one 104 speaks for the lot and the inner 100 for the note, which is what authorises it.
    servico->responde(base + QStringLiteral("txt"),
                      {{base + QStringLiteral("txt"), ("cStat=01\r\nChaveNFe=NFe" + chave + "\r\n").toLatin1()},
                       {chave + QStringLiteral("-num-lot.xml"), "<r><NumeroLoteGerado>12</NumeroLoteGerado></r>"},
                       {QStringLiteral("000000000000012-rec.xml"), ("<r><nRec>" + recibo + "</nRec></r>").toLatin1()},
                       {recibo + QStringLiteral("-pro-rec.xml"),
                        "<r><cStat>104</cStat><xMotivo>Lote processado</xMotivo><protNFe><cStat>100</cStat><xMotivo>Autorizado"
                        "</xMotivo><nProt>135260000000001</nProt></protNFe></r>"}});
    TFormFisco_NfCon f;
    f.edtDt1->SetData(QDate(2026, 3, 1));
    f.edtDt2->SetData(QDate(2026, 3, 31));
    f.btnPesquisarClick();
    // Processing acts on the current record of the query, so the note is located first.
    ASSERT_TRUE(f.tQry.Locate(QStringLiteral("codigo"), 1));
    f.GerarArquivoNFe1Click();
    EXPECT_TRUE(servico->pedido(base + QStringLiteral("txt")).startsWith(QStringLiteral("NOTA FISCAL|1|")));
    EXPECT_EQ(texto("SELECT nfe_sit FROM fc_nf WHERE codigo = 1"), QStringLiteral("A"));
    EXPECT_EQ(texto("SELECT nfe_key FROM fc_nf WHERE codigo = 1"), chave);
    EXPECT_FALSE(AmbienteNFe().ExibirDanfeAposEnvio);
    // authorised: processing it again is refused
    ASSERT_TRUE(f.tQry.Locate(QStringLiteral("codigo"), 1));
    // The stored "A" now blocks a second run, which aborts with a message instead of sending
    // again.
    EXPECT_THROW(f.GerarArquivoNFe1Click(), EAbort);
    EXPECT_EQ(mensagens.ultimo(), QStringLiteral("NF-e já em uso."));
}
