// The sales consult's NFC-e actions through the service the NFC-e library
// installs, against the loopback authority: a sale sent and filed, a
// contingency note sent later under its key, a rejection or a send that
// never arrived stopping the operation, the voiding (nothing for a series
// kept apart), and the sale cancellation whose NFC-e step is refused
// leaving the sale as it was.
#include "EmissaoTeste.h"
#include "sales/GanchosNFCeTeste.h"
#include "common/Povoado.h"

#include "nfce/documento/ServicoVendas.h"
#include "sales/consultas/UnitVndConsulta.h"
#include "sales/documento/NFCeVendas.h"
#include "sales/documento/Venda.h"
#include "stock/motivos/InfoMotivo.h"

#include "frame/config/Config.h"
#include "frame/controls/DbGrid.h"
#include "frame/controls/Edits.h"
#include "frame/db/Sql.h"
#include "frame/forms/Dialogos.h"
#include "frame/lookup/ModelosFrame.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace nfcteste;

namespace {

class ConsultaVendasNFCeTeste : public Povoado<EmissaoTeste>
{
protected:
    void Povoa() override
    {
        RegistraModelosDoFrame(dados());
        InstalaServicoNFCeVendas();
        SetVerificacaoInternetNFCe([this] { return internet; });
        SetEscrituracaoNFCeVendas([this](int venda) { escrituradas << venda; });
        Venda(50, 10, 123, 1, {{}});
        Pagamento(50, "DN", 20);
    }
    void TearDown() override
    {
        if (HasFailure()) ADD_FAILURE() << mensagens.textos().join(QStringLiteral(" / ")).toStdString();
        RetiraGanchosNFCeVendas();
        EmissaoTeste::TearDown();
    }
    int Pedidos(const QByteArray &servico)
    {
        int n = 0;
        for (const PedidoHttp &p : autoridade->Pedidos())
            if (p.caminho.contains(servico)) ++n;
        return n;
    }
    QString Evento(int venda, const char *coluna)
    {
        return Valor(QStringLiteral("SELECT %1 FROM eventos_nfce WHERE codvnd = %2").arg(QLatin1String(coluna)).arg(venda))
            .toString()
            .trimmed();
    }
    QString Chave(int venda) { return Valor(QStringLiteral("SELECT nfce_chv FROM venda WHERE codigo = %1").arg(venda)).toString().trimmed(); }
    // The backup copies of a file name, anywhere below the on-line folder.
    QStringList NoBackup(const QString &nome)
    {
        QStringList r;
        QDirIterator it(pastaOnline, {nome}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) r << it.next().mid(pastaOnline.size());
        return r;
    }
    VendaNFCe Linha(int venda)
    {
        VendaNFCe l;
        l.venda = venda;
        l.numero = Valor(QStringLiteral("SELECT nfce_num FROM venda WHERE codigo = %1").arg(venda)).toInt();
        l.serie = Valor(QStringLiteral("SELECT nfce_ser FROM venda WHERE codigo = %1").arg(venda)).toInt();
        l.modelo = QStringLiteral("65");
        l.chave = Chave(venda);
        l.protocolo = Evento(venda, "nprot");
        l.cstat = Evento(venda, "cstat");
        return l;
    }
    // Sale 50 authorised through the consult.
    void Autoriza()
    {
        NFCeConsultaVendas n;
        ASSERT_EQ(Recusa([&] { n.AtuStatusNFCe(50); }), QString()) << mensagens.textos().join(QStringLiteral(" / ")).toStdString();
        ASSERT_EQ(Evento(50, "cstat"), QStringLiteral("100"));
        Exec(QStringLiteral("INSERT INTO fc_regs (codigo, numero, serie, especie, codfil, posicao) VALUES (1, 123, '1', '65', 1, 'F')"));
        autoridade->Limpar();
        escrituradas.clear();
    }

    QList<int> escrituradas;
};

} // namespace

TEST_F(ConsultaVendasNFCeTeste, ProcessarEnviaRegistraArquivaEEscritura)
{
    NFCeConsultaVendas n;
    n.AtuStatusNFCe(50);
    EXPECT_EQ(Pedidos("Recepcao4"), 1);
    EXPECT_EQ(Evento(50, "registro"), QStringLiteral("V"));
    EXPECT_EQ(Evento(50, "cstat"), QStringLiteral("100"));
    const QString chave = Chave(50);
    ASSERT_EQ(chave.size(), 44);
    // the recipient file went to the backup month folder
    EXPECT_FALSE(QFileInfo::exists(pastaNFCe + QStringLiteral("XmlDestinatario/") + chave + QStringLiteral("-nfce.xml")));
    EXPECT_EQ(NoBackup(chave + QStringLiteral("-nfce.xml")).size(), 1);
    // a sale sent here for the first time is asked again under its new key
    // and gets its exit ledger
    EXPECT_EQ(escrituradas, QList<int>{50});
}

TEST_F(ConsultaVendasNFCeTeste, ContingenciaEnviadaDepoisComAMesmaChave)
{
    // issued off-line at the counter: the signed note kept, the event "000"
    internet = false;
    QString chave, guardado;
    {
        auto c = Controlador();
        ASSERT_TRUE(c->ProcessarNFCe(50));
        chave = c->ChaveAcesso();
        guardado = Le(c->PastaContingencia() + chave + QStringLiteral(".xml"));
    }
    ASSERT_FALSE(guardado.isEmpty());
    EXPECT_EQ(Pedidos("Recepcao4"), 0);
    SQL_Executa(QStringLiteral("INSERT INTO eventos_nfce (ambiente, chave, datahora, nprot, cstat, xmotivo, numero, serie, registro, "
                               "coduser, codvnd) VALUES ('H', :k, :d, '', '000', 'CONTINGENCIA', 123, 1, 'V', 1, 50)"),
                {{QStringLiteral("k"), chave}, {QStringLiteral("d"), QDateTime(QDate(2024, 6, 15), QTime(10, 30))}});
    Exec(QStringLiteral("UPDATE venda SET nfce_chv = '%1' WHERE codigo = 50").arg(chave));

    // the authority does not know it yet, then holds it authorised
    internet = true;
    cStatsConsultaSeguintes = {QStringLiteral("217")};
    NFCeConsultaVendas n;
    n.AtualizaStatus({Linha(50)});
    EXPECT_EQ(Pedidos("Recepcao4"), 1);
    EXPECT_TRUE(UltimoPedido("Recepcao4").contains(QStringLiteral("<infNFe Id=\"NFe") + chave));
    EXPECT_EQ(Evento(50, "cstat"), QStringLiteral("100"));
    EXPECT_EQ(Chave(50), chave);
    EXPECT_EQ(escrituradas, QList<int>{50});
    EXPECT_FALSE(QFileInfo::exists(pastaNFCe + QStringLiteral("Contingencia/") + chave + QStringLiteral(".xml")));
}

TEST_F(ConsultaVendasNFCeTeste, EnvioRecusadoNaoEncerraAAtualizacao)
{
    Venda(51, 10, 124, 1, {{}});
    Pagamento(51, "DN", 20);
    NFCeConsultaVendas n;

    // a rejection is recorded and shown, and the update goes on with the
    // next row (the authority knows neither refused note)
    cStatEnvio = QStringLiteral("225");
    cStatConsulta = QStringLiteral("217");
    EXPECT_EQ(Recusa([&] { n.AtualizaStatus({Linha(50), Linha(51)}); }), QString());
    EXPECT_EQ(mensagens.textos().count(QStringLiteral("Não foi possível confirmar a NFC-e.\nRejeicao: motivo 225 (cStat225).")), 2);
    EXPECT_EQ(Pedidos("Recepcao4"), 2);
    EXPECT_EQ(Evento(50, "cstat"), QStringLiteral("225"));
    EXPECT_EQ(Evento(51, "cstat"), QStringLiteral("225"));
    EXPECT_TRUE(escrituradas.isEmpty());

    // neither send arrived: shown, nothing recorded
    // (sale 51 as never sent)
    Exec(QStringLiteral("DELETE FROM eventos_nfce WHERE codvnd = 51"));
    Exec(QStringLiteral("UPDATE venda SET nfce_chv = NULL WHERE codigo = 51"));
    falhasEnvio = 2;
    EXPECT_EQ(Recusa([&] { n.AtuStatusNFCe(51); }), QString());
    EXPECT_TRUE(mensagens.ultimo().startsWith(QStringLiteral("Não foi possível enviar a NFC-e.\n")));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM eventos_nfce WHERE codvnd = 51")).toInt(), 0);

    // the controller's own failures reach the consult as they are
    Exec(QStringLiteral("UPDATE filiais SET cert_nfce = 'OUTRO' WHERE codigo = 1"));
    NFCeConsultaVendas semCertificado;
    try {
        semCertificado.AtuStatusNFCe(51);
        ADD_FAILURE();
    } catch (const ENFCe &e) {
        EXPECT_EQ(e.texto(), QStringLiteral("Certificado para emissão da NFC-e não configurado ou inválido."));
    }
}

TEST_F(ConsultaVendasNFCeTeste, InutilizacaoDeUmaVenda)
{
    // never sent: the number is voided for the branch, once (the fixture's
    // authority answers every voiding for number 10)
    Venda(53, 10, 10, 1, {{}});
    NFCeConsultaVendas n;
    EXPECT_EQ(Recusa([&] { n.InutilizarNFCe(53); }), QString());
    EXPECT_TRUE(UltimoPedido("Inutilizacao4").contains(QStringLiteral("<nNFIni>10</nNFIni><nNFFin>10</nNFFin>")));
    EXPECT_TRUE(UltimoPedido("Inutilizacao4").contains(QStringLiteral("<xJust>0001 ") + SessaoAtual().nomeUsuario.trimmed() +
                                                       QStringLiteral(" - Atualizacao Status Orvan.</xJust>")));
    EXPECT_EQ(Evento(53, "registro"), QStringLiteral("I"));
    n.InutilizarNFCe(53);
    EXPECT_EQ(Pedidos("Inutilizacao4"), 1);

    // a cancelled sale of a series kept apart: the status update leaves it
    // alone, and that is no failure
    tConfig::SetSeriesForaNFCe(QStringLiteral("7"));
    Venda(52, 10, 125, 7, {{}});
    Exec(QStringLiteral("UPDATE venda SET cancelado = 'S' WHERE codigo = 52"));
    EXPECT_EQ(Recusa([&] { n.AtuStatusNFCe(52); }), QString());
    EXPECT_EQ(Pedidos("Inutilizacao4"), 1);
    EXPECT_EQ(Pedidos("Recepcao4"), 0);
}

TEST_F(ConsultaVendasNFCeTeste, CancelamentoDaVendaComNFCeRecusadaNadaGrava)
{
    Autoriza();
    if (HasFatalFailure()) return;
    // as the counter leaves a sale for the consult
    Exec(QStringLiteral("UPDATE venda SET flagvnd = 'CF', condicao = 'V', codoff = 700 WHERE codigo = 50"));
    Exec(QStringLiteral("UPDATE razaloja SET tipo = 'L' WHERE processo = '50'"));
    Exec(QStringLiteral("INSERT INTO estqt (codprod, codfil, qtl, qtd) VALUES (1, 1, 50, 0)"));
    SetLiberacaoSupervisorVenda([](const QString &) { return 1; });
    Dialogos::SetRoteiro([](QDialog &d) {
        auto &m = dynamic_cast<TFormInfoMotivo &>(d);
        m.edtMotivo()->setText(QStringLiteral("CLIENTE DESISTIU"));
        m.btnSalvarClick();
    });
    TFormVndConsulta f;
    f.show();
    f.edtDt1->SetData(QDate(2024, 6, 1));
    f.edtDt2->SetData(QDate(2024, 6, 30));
    f.btnPesquisarClick();
    ASSERT_EQ(f.tQry.RecordCount(), 1);
    f.dbGrid()->selectRow(0);

    // the authority refuses the cancellation: the sale, its ledger record and
    // its event stay as they were
    cStatEvento = QStringLiteral("573");
    EXPECT_EQ(Recusa([&] { f.btnCancelarClick(); }),
              QStringLiteral("Não foi possível confirmar o processamento da NFC-e.\nEvento registrado (cStat 573)."));
    EXPECT_TRUE(Valor(QStringLiteral("SELECT cancelado FROM venda WHERE codigo = 50")).toString().trimmed().isEmpty());
    EXPECT_EQ(Valor(QStringLiteral("SELECT posicao FROM fc_regs WHERE numero = 123")).toString().trimmed(), QStringLiteral("F"));
    EXPECT_EQ(Evento(50, "registro"), QStringLiteral("V"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT COUNT(*) FROM motivos WHERE codvinculo = 50")).toInt(), 0);

    // accepted: the NFC-e cancelled, then the sale
    cStatEvento = QStringLiteral("135");
    EXPECT_EQ(Recusa([&] { f.btnCancelarClick(); }), QString()) << mensagens.textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(Evento(50, "registro"), QStringLiteral("C"));
    EXPECT_EQ(Valor(QStringLiteral("SELECT posicao FROM fc_regs WHERE numero = 123")).toString().trimmed(), QStringLiteral("C"));
    EXPECT_FALSE(Valor(QStringLiteral("SELECT cancelado FROM venda WHERE codigo = 50")).toString().trimmed().isEmpty());
}
