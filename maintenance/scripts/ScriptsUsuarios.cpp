#include "maintenance/scripts/ScriptsUsuarios.h"

#include "frame/config/Embaralha.h"
#include "frame/db/DataSet.h"
#include "frame/db/Sql.h"
#include "frame/db/Transacao.h"
#include "frame/messages/Mensagens.h"
#include "frame/db/EmTransacao.h"

#include <QStringList>

namespace {

// The old names and the names that replaced them, by area (registers,
// purchasing, retail sales, wholesale, stock, payables, receivables,
// management accounting, fiscal): the i-th name of a list becomes the i-th
// of its pair.
const char *const kGrupos[][2] = {
    {";mCad;Clientes1;Fornecedores1;mCadEst;AdmCarto1;Portadores1;MovimentaoInterna2;Alquotas1;mTransport;mFunarios;mRotas;mLocalEntrega;mPlanosVe;",
     ";nCad;nCadCli;nCadFor;nCadEst;nCadCt;nCadPor;nCadMovInt;nCadAliq;nCadTrans;nCadFun;nCadRota;nCadLocEntrega;nCadPlanoVe;"},
    {";mCompra;mCotacao;Pedido2;Recebimento2;ListagemdeFornecedores2;ListagemdePrecificao1;ItensRecebidos2;mHistoricoCusto;menuGestorCompra;",
     ";nCom;nComCot;nComPed;nComRec;nComListFor;nComListPre;nComListItensRec;nComHistCusto;nComGestor;"},
    {";mVnd;mVndNFConsumidor;mVndOrc;mVndPreVnd;ConsultadeVendas1;mVndAuditoria;mVndDevoluc;resDiarioVnd;ItensVendidos1;mVndDesemp1;mVndPerContrib;ComparativoentrePerodos1;mVndItensProcurados;ItenssemMovimento1;mVndComissao;mCliAtivos;ClientessemMovimento1;",
     ";nVnd;nVndConsumidor;nVndOrc;nVndPre;nVndCon;nVndAud;nVndDev;nVndResDia;nVndItensVnd;nVndAnDes;nVndPercentual;nVndComItensData;nVndItensPro;nVndItensSemMovto;nVndComis;nVndCliAtv;nVndCliSemMov;"},
    {";mAtacado;mAtacOrc;mAtacPed;mAtacConsig;Romaneios1;abeladePreos1;mAtacVndFat;",
     ";nAtc;nAtcOrc;nAtcPed;nAtcConsig;nAtcRom;nAtcTab;nAtcPedFat;"},
    {";mEst;HistricodeMovimentoporItem1;mEstEstatistica;mAnaliseProcItem;mProducao;MovimentaoInterna1;menuTransfEstoque;mTransfLoja;Balano1;ReajustedePreosMargens1;InativaritemssMovimentao1;abeladePreo1;Inventrio1;EstoqueMnimo1;EstoquezeradoporDia1;",
     ";nEst;nEstHis;nEstEst;nEstAnItem;nEstPro;nEstMov;nEstTr;nEstFilTr;nEstBal;nEstReaj;nEstInativ;nEstTab;nEstInventario;nEstMinimo;nEstZerados;"},
    {";mPag;Lanamentos1;mPagAltera;BorderdePagamento1;ransferncia2;Cheques2;Quitao1;Extrato3;mPagAB;mPagPG;mPagCA;",
     ";nPag;nPagLancto;nPagEdit;nPagBord;nPagTr;nPagCh;nPagQuit;nPagExt;nPagCtVencer;nPagCtPaga;nPagCtCA;"},
    {";mRec;Lanamentos2;Alterao1;ransferncia1;Cheques1;Carto1;Crdito1;Quitao2;Extrato2;BloqueioAutomticodeClientes1;mRecBoleto;mRecCobranca;mRecAB;mRecPG;mRecCA;mRecDV;mRecAtraso;",
     ";nRec;nRecLancto;nRecEdit;nRecTr;nRecCH;nRecCt;nRecCr;nRecQuit;nRecExt;nRecBloqCli;nRecBol;nRecCob;nRecCntVencer;nRecCntRec;nRecCntCa;nRecListChDev;nRecCliAtrasoSimples;"},
    {";mG;CadastrodeContas1;Subcontas1;ControledeCaixa1;BalanceteDemonstrativo1;PlanodeContas1;FluxodeCaixa1;ResumodeVendas1;",
     ";nGer;nGerCnt;nGerSubcnt;nGerCtrlCx;nGerBalancete;nGerPlan;nGerPagRec;nGerDiario;"},
    {";mFisco;mFiscoNF;ProcessamentoemLoteNFe1;mRegEntrada;mRegSaida;mMapaRes;mSintegra;mSpedFisco;DocumentosNoVinculadoaCompras1;mRelatApICMS;ApuraodoPISCofins1;",
     ";nFis;nFisNF;nFisLote;nFisRege;nFisRegs;nFisMapares;nFisSintegra;nFisSpedEfd;nFisDocNaoVinculado;nFisApuraICM;nFisApuraPisCofins;"},
};

QString aplicaGrupo(const QString &direitos, const QString &antigosTexto, const QString &novosTexto)
{
    const QString antigos = antigosTexto.trimmed().toUpper();
    const QStringList novos = novosTexto.trimmed().toUpper().split(u';', Qt::SkipEmptyParts);
    QString resto = direitos, resultado;
    const int entradas = int(direitos.count(u';'));
    for (int i = 0; i < entradas; ++i) {
        const int fim = int(resto.indexOf(u';'));
        QString entrada = resto.left(fim + 1);
        resto.remove(0, fim + 1);
        const int p = int(antigos.indexOf(u';' + entrada.toUpper()));
        if (p >= 0) {
            const int k = int(antigos.left(p + 1).count(u';'));
            if (k >= 1 && k <= novos.size()) entrada = novos[k - 1] + u';';
        }
        resultado += entrada;
    }
    // text after the last ";" is no entry: it stays as it was
    return resultado + resto;
}

} // namespace

QString ConverteDireitos(const QString &direitos)
{
    QString r = direitos;
    for (const auto &g : kGrupos) r = aplicaGrupo(r, QString::fromLatin1(g[0]), QString::fromLatin1(g[1]));
    return r;
}

void AtualizaCredenciaisUsuarios(const std::function<void(const QString &)> &status)
{
    for (const auto &g : kGrupos) {
        const QString a = QString::fromLatin1(g[0]), n = QString::fromLatin1(g[1]);
        if (a.count(u';') != n.count(u';'))
            MsgInformacao(QStringLiteral("Falha na comparação de Strings para usuário: \nAntigos: %1\nNovos: %2\nLista antiga: '%3'\n"
                                         "Lista nova: '%4'")
                              .arg(a.count(u';'))
                              .arg(n.count(u';'))
                              .arg(a, n));
    }
    EmTransacao([&] {
        TQuery q;
        SQL_Consulta(QStringLiteral("SELECT codigo, nome, cod1 FROM usuario ORDER BY codigo"), &q);
        for (q.First(); !q.Eof(); q.Next()) {
            const int codigo = q.FieldByName(QStringLiteral("codigo")).AsInteger();
            if (status)
                status(QStringLiteral("Usuário ") + QString::number(codigo) + u'.' +
                       q.FieldByName(QStringLiteral("nome")).AsString().trimmed() + QStringLiteral(" ..."));
            const QString plano = Embaralha(q.FieldByName(QStringLiteral("cod1")).AsString().trimmed(), false, 0);
            SQL_Executa(QStringLiteral("UPDATE usuario SET cod1 = :c WHERE codigo = :u"),
                        {{QStringLiteral("c"), Embaralha(ConverteDireitos(plano), true, 0)}, {QStringLiteral("u"), codigo}});
        }
        QString lido;
        SQL_FlagDB(QStringLiteral("ASSATU"), QStringLiteral("1"), lido);
    });
    if (status) status(QString());
}
