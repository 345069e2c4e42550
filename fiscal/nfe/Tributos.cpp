#include "fiscal/nfe/Tributos.h"


#include "frame/config/Config.h"
#include "frame/core/Conversoes.h"
#include "frame/db/Ambiente.h"
#include "frame/db/Dados.h"
#include "frame/db/Sql.h"
#include "frame/messages/Mensagens.h"
#include "frame/session/Sessao.h"
#include "nfe_xml/nfAuxiliar.h"

#include <QFile>
#include <QLocale>
#include <QTextStream>

int ModoEscrituracao = 0;

namespace {

const QString letras = QStringLiteral("T;I;N;F;");
const QString descricoes = QStringLiteral("Tributado;Isento;Não Tributado;Subst. Tributária;");

QString passo(const QString &de, const QString &para, const QString &valor)
{
    const QStringList a = de.split(u';', Qt::SkipEmptyParts);
    const QStringList b = para.split(u';', Qt::SkipEmptyParts);
    for (int i = 0; i < a.size() && i < b.size(); ++i)
        if (a[i] == valor)
            return b[i];
    return QString();
}

const char *const tiposDoc =
    "01Nota Fiscal|1BNota Fiscal Avulsa|02Nota Fiscal de Venda a Consumidor|2DCupom Fiscal emitido por ECF|"
    "2EBilhete de Passagem emitido por ECF|04Nota Fiscal de Produtor|06Nota Fiscal/Conta de Energia Elétrica|"
    "07Nota Fiscal de Serviço de Transporte|08Conhecimento de Transporte Rodoviário de Cargas|"
    "8BConhecimento de Transporte de Cargas Avulso|09Conhecimento de Transporte Aquaviário de Cargas|"
    "10Conhecimento Aéreo|11Conhecimento de Transporte Ferroviário de Cargas|13Bilhete de Passagem Rodoviário|"
    "14Bilhete de Passagem Aquaviário|15Bilhete de Passagem e Nota de Bagagem|17Despacho de Transporte|"
    "16Bilhete de Passagem Ferroviário|18Resumo de Movimento Diário|20Ordem de Coleta de Cargas|"
    "21Nota Fiscal de Serviço de Comunicação|22Nota Fiscal de Serviço de Telecomunicação|23GNRE|"
    "24Autorização de Carregamento e Transporte|25Manifesto de Carga|26Conhecimento de Transporte Multimodal de Cargas|"
    "27Nota Fiscal de Transporte Ferroviário de Cargas|28Nota Fiscal/Conta de Fornecimento de Gás Canalizado|"
    "29Nota Fiscal/Conta de Fornecimento de Água Canalizada|30Bilhete/Recibo do Passageiro|55Nota Fiscal Eletrônica|"
    "57Conhecimento de Transporte Eletrônico – CT-e|";

struct CstPisCofins { int cst; const char *descricao; };
const CstPisCofins cstsPisCofins[] = {
    {1, "Operação Tributável com Alíquota Básica"},
    {2, "Operação Tributável com Alíquota Diferenciada"},
    {3, "Operação Tributável com Alíquota por Unidade de Medida de Produto"},
    {4, "Operação Tributável Monofásica - Revenda a Alíquota Zero"},
    {5, "Operação Tributável por Substituição Tributária"},
    {6, "Operação Tributável a Alíquota Zero"},
    {7, "Operação Isenta da Contribuição"},
    {8, "Operação sem Incidência da Contribuição"},
    {9, "Operação com Suspensão da Contribuição"},
    {49, "Outras Operações de Saída"},
    {50, "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Tributada no Mercado Interno"},
    {51, "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita Não-Tributada no Mercado Interno"},
    {52, "Operação com Direito a Crédito - Vinculada Exclusivamente a Receita de Exportação"},
    {53, "Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno"},
    {54, "Operação com Direito a Crédito - Vinculada a Receitas Tributadas no Mercado Interno e de Exportação"},
    {55, "Operação com Direito a Crédito - Vinculada a Receitas Não Tributadas no Mercado Interno e de Exportação"},
    {56, "Operação com Direito a Crédito - Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno e de Exportação"},
    {60, "Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Tributada no Mercado Interno"},
    {61, "Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita Não-Tributada no Mercado Interno"},
    {62, "Crédito Presumido - Operação de Aquisição Vinculada Exclusivamente a Receita de Exportação"},
    {63, "Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno"},
    {64, "Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas no Mercado Interno e de Exportação"},
    {65, "Crédito Presumido - Operação de Aquisição Vinculada a Receitas Não-Tributadas no Mercado Interno e de Exportação"},
    {66, "Crédito Presumido - Operação de Aquisição Vinculada a Receitas Tributadas e Não-Tributadas no Mercado Interno e de Exportação"},
    {70, "Operação de Aquisição sem Direito a Crédito"},
    {71, "Operação de Aquisição com Isenção"},
    {72, "Operação de Aquisição com Suspensão"},
    {73, "Operação de Aquisição a Alíquota Zero"},
    {74, "Operação de Aquisição sem Incidência da Contribuição"},
    {75, "Operação de Aquisição por Substituição Tributária"},
    {98, "Outras Operações de Entrada"},
    {99, "Outras Operações"},
};

int regimeAtual() { return tAmbiente::Instancia().GetFilial().GetEnquadFisco(); }

QString textoXml;

}  // namespace

QString fisco_CheckDescTributo(const QString &letra)
{
    if (!QStringLiteral("T;I;N;F;;").contains(letra + u';'))
        MsgAlertaAborta(QStringLiteral("Parâmetro inválido em fisco_CheckDescTributo: '%1'.").arg(letra));
    return letra.isEmpty() ? QString() : passo(letras, descricoes, letra);
}

QString fisco_CheckCodTributo(const QString &descricao)
{
    if (!QStringLiteral("Tributado;Isento;Não Tributado;Subst. Tributária;;").contains(descricao + u';'))
        MsgAlertaAborta(QStringLiteral("Parâmetro inválido em fisco_CheckCodTributo: '%1'.").arg(descricao));
    return descricao.isEmpty() ? QString() : passo(descricoes, letras, descricao);
}

QStringList fisco_DescricoesTributos() { return descricoes.split(u';', Qt::SkipEmptyParts); }

QString fisco_CstTributacao(const QString &cstDado, int regime, const QString &operacao, bool levanta)
{
    if (operacao.isEmpty() || !NaLista(operacao, u"E;S"))
        MsgAlertaAborta(QStringLiteral("Parâmetro inválido fisco_CstTributacao.op."));
    const QString cst = cstDado.trimmed();
    if (cst.isEmpty())
        return QString();
    if (regime == 0)
        regime = regimeAtual();
    if (regime == 1 && ModoEscrituracao == 0) {
        if (NaLista(cst, u"101;900"))
            return QStringLiteral("T");
        if (NaLista(cst, u"400"))
            return QStringLiteral("N");
        if (NaLista(cst, u"102;103;300"))
            return QStringLiteral("I");
        if (NaLista(cst, u"201;202;203;500"))
            return QStringLiteral("F");
        const QString msg = QStringLiteral("Parâmetro de CSOSN inválido: '%1'").arg(cst);
        if (levanta)
            MsgAlertaAborta(msg);
        MsgAlerta(msg);
        return QString();
    }
    const QStringView origem = QStringView(cst).left(1);
    if (!NaLista(origem, u"0;1;2;3;4;5;6;7;8") || origem == u";") {
        MsgAlerta(QStringLiteral("Primeiro dígito do CST é inválido:  '%1'.").arg(origem));
        return QString();
    }
    const QStringView sit = QStringView(cst).mid(1, 2);
    if (sit.isEmpty())
        return QString();
    if (NaLista(sit, u"41;"))
        return QStringLiteral("N");
    if (NaLista(sit, u"10;30;60;70;"))
        return QStringLiteral("F");
    // "51;" after the list adds no text across the join that the list lacks
    if (NaLista(sit, u"40;50;") || (operacao == QLatin1String("E") && NaLista(sit, u"51;")))
        return QStringLiteral("I");
    if (NaLista(sit, u"00;20;90;") || (operacao == QLatin1String("S") && NaLista(sit, u"51;")))
        return QStringLiteral("T");
    MsgAlerta(QStringLiteral("Parâmetro de CST inválido:  '%1'").arg(sit));
    return QString();
}

bool fisco_CstValido(const QString &codigoDado, int regime)
{
    const QString t = codigoDado.trimmed();
    if (t.isEmpty())
        return true;
    if (regime < 1 || regime > 3)
        regime = regimeAtual();
    if (regime == 1)
        return t.size() == 3 && NaLista(t, QStringLiteral("101;102;103;201;202;203;300;400;500;900"));
    return t.size() == 3 && QStringLiteral("012345678").contains(t[0]) &&
           QStringLiteral("00;10;20;30;40;41;50;51;60;70;90").split(u';').contains(t.mid(1));
}

QString fisco_DescCstPisCofins(int cst)
{
    for (const auto &c : cstsPisCofins)
        if (c.cst == cst) {
            QString d = QString::fromUtf8(c.descricao).trimmed();
            if (!d.endsWith(u'.'))
                d += u'.';
            return d;
        }
    return QString();
}

QString fisco_TipoDocFiscal(const QString &codigoDado, const QString &filtro)
{
    const QString tabela = QString::fromUtf8(tiposDoc);
    const QString codigo = codigoDado.trimmed();
    const QStringList linhas = tabela.split(u'|', Qt::SkipEmptyParts);
    if (!codigo.isEmpty()) {
        // a code is only ever matched at the start of a row, never inside a description
        for (const QString &l : linhas)
            if (l.left(2) == codigo)
                return l.mid(2).trimmed();
        MsgAlertaAborta(QStringLiteral("Tipo de Código do Documento Fiscal é inválido: '%1'.").arg(codigo));
    }
    QString r;
    for (const QString &l : linhas)
        if (filtro.isEmpty() || filtro.contains(l.left(2)))
            r += l.left(2) + QStringLiteral(" - ") + l.mid(2) + u'\n';
    return r;
}

int fisco_NfVinculada(int documento, const QString &tipo)
{
    TQuery q;
    if (SQL_Consulta(QStringLiteral("SELECT n.codigo FROM fc_nfRef r INNER JOIN fc_nf n ON n.codigo = r.codnf AND "
                                    "n.posicao = 'F' WHERE r.codvnd = :d AND r.tipo = :t ORDER BY n.numero DESC"),
                     {{QStringLiteral("d"), documento}, {QStringLiteral("t"), tipo.trimmed()}}, &q) == 0)
        return 0;
    return q.Fields(0).AsInteger();
}

bool fisco_ChecaNfVinculada(int documento, const QString &tipo, bool bloqueia)
{
    const int nf = fisco_NfVinculada(documento, tipo);
    if (nf == 0 || !bloqueia)
        return nf != 0;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT numero, emissao FROM fc_nf WHERE codigo = :c"), {{QStringLiteral("c"), nf}}, &q);
    MsgAlertaAborta(QStringLiteral("Nota Fiscal já vinculada a esta transação.\n\n     Número: %1\n     Emissão: %2")
                        .arg(q.FieldByName(QStringLiteral("numero")).AsInteger(), 6, 10, QLatin1Char('0'))
                        .arg(q.FieldByName(QStringLiteral("emissao")).AsDate().toString(QStringLiteral("dd/MM/yyyy"))));
}

bool fisco_ClienteNaoContribuinte(int cliente)
{
    TQuery q;
    if (SQL_Consulta(QStringLiteral("SELECT naocontribuinte FROM cliente WHERE codigo = :c"), {{QStringLiteral("c"), cliente}}, &q) == 0)
        return false;
    return q.Fields(0).AsString().trimmed() == QLatin1String("1");
}

Currency fisco_CalculaFecp(const QDate &inicio, const QDate &fim)
{
    const Currency taxa = tConfig::Moeda(QStringLiteral("fiscoFecp"));
    if (taxa.isZero())
        return Currency();
    const ParametrosSql p = {{QStringLiteral("f"), SessaoAtual().codFilial},
                             {QStringLiteral("i"), inicio},
                             {QStringLiteral("t"), fim}};
    auto soma = [&](const QString &sql) {
        TQuery q;
        SQL_Consulta(sql, p, &q);
        return q.Fields(0).AsCurrency();
    };
    const QString itens = QStringLiteral(" AND CAST(i.codfisco AS VARCHAR(10)) LIKE '%1%'");
    const Currency a = soma(QStringLiteral("SELECT COALESCE(SUM(i.basecalc), 0) FROM fc_regs r JOIN fc_regsi i ON i.codigo = "
                                           "r.codigo WHERE r.posicao = 'F' AND r.codfil = :f AND EXISTS (SELECT 1 FROM "
                                           "fc_regsecf e WHERE e.codigo = r.codigo AND e.ecfDtMovto BETWEEN :i AND :t)") +
                           itens.arg(QStringLiteral("5")));
    const QString livro = QStringLiteral("SELECT COALESCE(SUM(i.basecalc), 0) FROM fc_regs r JOIN fc_regsi i ON i.codigo = "
                                         "r.codigo WHERE r.posicao = 'F' AND r.codfil = :f AND r.serie <> 'ECF' AND "
                                         "r.dtEmissao BETWEEN :i AND :t");
    const Currency b = soma(livro + itens.arg(QStringLiteral("5")));
    const Currency c = soma(livro + itens.arg(QStringLiteral("1")));
    const Currency d = soma(QStringLiteral("SELECT COALESCE(SUM(i.basecalc), 0) FROM fc_rege r JOIN fc_regei i ON i.codigo = "
                                           "r.codigo WHERE r.posicao = 'F' AND r.codfil = :f AND r.dtEntrada BETWEEN :i AND :t") +
                            itens.arg(QStringLiteral("1")));
    return (taxa * (a + b - c - d) / Currency(100)).rounded(2);
}

void fisco_ChecaPendenciasSped(const QDate &inicio, const QDate &fim)
{
    QString pendente;
    const int filial = SessaoAtual().codFilial;
    TQuery q;
    SQL_Consulta(QStringLiteral("SELECT descricao, serie FROM sys_pdvlog WHERE codfil = :f AND tipo = 0 AND "
                                "datahora < :d ORDER BY datahora"),
                 {{QStringLiteral("f"), filial}, {QStringLiteral("d"), QDateTime(inicio, QTime(0, 0))}}, &q);
    for (; !q.Eof(); q.Next())
        pendente += u'\n' + q.Fields(0).AsString() + QStringLiteral(" | Série:  ") + q.Fields(1).AsString() + u'\n';

    QString fora = tConfig::Valor(QStringLiteral("SeriesForaNFCe")).trimmed().replace(u';', u',');
    QStringList series;
    for (const QString &s : fora.split(u',', Qt::SkipEmptyParts))
        if (StrToInt2(s) > 0 || s.trimmed() == QLatin1String("0"))
            series << QString::number(StrToInt2(s));
    const QString sql =
        QStringLiteral("SELECT COUNT(*) FROM venda v WHERE v.codfil = :f AND v.data BETWEEN :i AND :t AND v.flagVnd = 'CF' "
                       "AND EXISTS (SELECT 1 FROM razaloja z WHERE z.processo = %2 AND z.movto = 'VE') "
                       "AND EXISTS (SELECT 1 FROM eventos_nfce e WHERE e.numero = v.nfce_num AND e.serie = v.nfce_ser "
                       "AND e.datahora = (SELECT MAX(x.datahora) FROM eventos_nfce x WHERE x.numero = v.nfce_num AND "
                       "x.serie = v.nfce_ser) %1 AND NOT EXISTS (SELECT 1 FROM fc_ecfops o WHERE o.codvnd = v.codigo AND "
                       "COALESCE(CAST(o.coo AS VARCHAR(20)), '') <> '') AND (COALESCE(trim(e.cstat), '') = '' OR "
                       "trim(e.cstat) = '000' OR (e.xmotivo LIKE 'Rejeicao:%' AND v.data < :doisdias)))")
            .arg(series.isEmpty() ? QString() : QStringLiteral("AND e.serie NOT IN (%1)").arg(series.join(u',')),
                 Dados().dialeto().comoTextoDeColuna(QStringLiteral("v.codigo")));
    SQL_Consulta(sql,
                 {{QStringLiteral("f"), filial},
                  {QStringLiteral("i"), QDateTime(inicio, QTime(0, 0))},
                  {QStringLiteral("t"), QDateTime(fim, QTime(23, 59, 59))},
                  {QStringLiteral("doisdias"), QDateTime(QDate::currentDate().addDays(-2), QTime(0, 0))}},
                 &q);
    const int nfce = q.Fields(0).AsInteger();
    if (nfce > 0)
        pendente += QStringLiteral("\nExistem %1 NFC-e pendentes de processamento.\n").arg(nfce);
    if (!pendente.isEmpty())
        MsgAlertaAborta(QStringLiteral("Existem pendências para gerar o SPED: ") + pendente);
}

QString &fisco_TextoXml() { return textoXml; }

bool fisco_CarregaXml(const QString &arquivo, const QString &prefixo)
{
    textoXml.clear();
    QFile f(arquivo);
    if (!f.exists() || !f.open(QIODevice::ReadOnly)) {
        MsgAlerta(QStringLiteral("Arquivo XML informado para carregamento em memória inexistente."));
        return false;
    }
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        QString linha = in.readLine();
        if (!prefixo.isEmpty())
            linha = prefixo + linha.trimmed();
        textoXml += linha;
    }
    return true;
}

QString fisco_ValorTagXml(const QStringList &caminho)
{
    QString texto = textoXml.toUpper();
    QString valor;
    bool codigoProduto = false;
    for (const QString &t : caminho) {
        const QString tag = t.toUpper();
        if (tag == QLatin1String("CPROD"))
            codigoProduto = true;
        const QString abre = u'<' + tag + u'>';
        const QString pipe = u'|' + tag;
        int p = texto.indexOf(abre);
        if (p >= 0) {
            texto = texto.mid(p + abre.size());
            const int f = texto.indexOf(QStringLiteral("</") + tag + u'>');
            if (f >= 0)
                texto = texto.left(f);
            valor = texto;
        } else if ((p = texto.indexOf(pipe)) >= 0) {
            texto = texto.mid(p + pipe.size());
            if (tag.endsWith(u'|')) {
                texto = u'|' + texto;
                valor = texto;
            } else {
                const int f = texto.indexOf(u'|');
                valor = f >= 0 ? texto.left(f) : texto;
            }
        } else {
            return QString();
        }
    }
    return fisco_FormataValorXml(valor, codigoProduto);
}

QString fisco_FormataValorXml(const QString &valor, bool codigoProduto)
{
    if (valor.size() == 10 && valor[4] == u'-' && valor[7] == u'-' && soNumero(valor).size() == 8)
        return valor.mid(8, 2) + u'/' + valor.mid(5, 2) + u'/' + valor.left(4);
    if (!codigoProduto && valor.contains(u'.')) {
        const int ponto = valor.indexOf(u'.');
        const QString inteiro = valor.left(ponto), fracao = valor.mid(ponto + 1);
        auto soDigitos = [](const QString &s) {
            for (QChar c : s)
                if (!c.isDigit())
                    return false;
            return true;
        };
        if (!inteiro.isEmpty() && soDigitos(inteiro) && soDigitos(fracao)) {
            bool ok = false;
            const qlonglong i = inteiro.toLongLong(&ok);
            if (!ok)
                return valor;
            return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(i) + (fracao.isEmpty() ? QString() : u',' + fracao);
        }
    }
    return valor;
}

int ConsisteInscricaoEstadual(const QString &inscricao, const QString &uf)
{
    return nfe::IEValida(inscricao, uf, true) ? 0 : 1;
}

bool fisco_InscEstadualValida(const QString &inscricaoDada, const QString &ufDada)
{
    const QString inscricao = inscricaoDada.trimmed(), uf = ufDada.trimmed();
    if (inscricao.toUpper() == QLatin1String("ISENTO"))
        return true;
    return ConsisteInscricaoEstadual(inscricao, uf) == 0;
}
