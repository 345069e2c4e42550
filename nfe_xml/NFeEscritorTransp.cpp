// Writer groups after the totals: transport, billing, additional
// information, export, public purchase and sugar-cane supply.
#include "nfe_xml/NFeEscritor.h"
#include "nfe_xml/nfAuxiliar.h"

namespace nfe {

namespace {
// Decides whether a text counts as given: empty text and blanks alone do not. The text itself is
// not changed, so a caller that passes the field on passes its outer blanks too.
bool preenchido(const QString &s) { return !s.trimmed().isEmpty(); }
} // namespace

// The group and modFrete are written for every document, even one with no carrier or vehicle. The
// writers called in between decide for themselves whether they have anything to add. The calls set
// the element order, which is why vagao and balsa stand between trailers and volumes.
void TNFeEscritor::GerarTransp()
{
    Gerador.GerarGrupo(QStringLiteral("transp"), QStringLiteral("X01"));
    campo(tdTexto, "X02", "modFrete", 1, 1, 1, ModalidadeFreteParaTexto(NFe->Transp.modFrete),
          QStringLiteral("Modalidade do frete"));
    GerarTranspTransporta();
    GerarTranspRetTransp();
    GerarTranspVeicTransp();
    GerarTranspReboque();
    campo(tdTexto, "X25a", "vagao", 1, 20, 0, NFe->Transp.vagao, QStringLiteral("Identificação do vagão"));
    campo(tdTexto, "X25b", "balsa", 1, 20, 0, NFe->Transp.balsa, QStringLiteral("Identificação da balsa"));
    GerarTranspVol();
    Gerador.GerarGrupo(QStringLiteral("/transp"), QString());
}

void TNFeEscritor::GerarTranspTransporta()
{
    const TTransporta &t = NFe->Transp.Transporta;
    if (!(preenchido(t.CNPJCPF) || preenchido(t.xNome) || preenchido(t.IE) || preenchido(t.xEnder)
          || preenchido(t.xMun) || preenchido(t.UF)))
        return;
    Gerador.GerarGrupo(QStringLiteral("transporta"), QStringLiteral("X03"));
    if (preenchido(t.CNPJCPF))
        Gerador.GerarCNPJouCPF(QStringLiteral("X04"), QStringLiteral("X05"), t.CNPJCPF, 1058);
    campo(tdTexto, "X06", "xNome", 1, 60, 0, t.xNome, QStringLiteral("Razão Social ou nome"));
    // The state registration is either the word ISENTO, matched without regard to case or outer
    // blanks and passed on as the model holds it, or a number cut down to its digits: "12.345-6"
    // becomes "123456".
    const bool isento = t.IE.trimmed().toUpper() == QLatin1String("ISENTO");
    const QString ie = isento ? t.IE : ApenasDigitos(t.IE);
    const QString dIE = QStringLiteral("Inscrição Estadual do Transportador");
    campo(tdTexto, "X07", "IE", 2, 14, 0, ie, dIE);
    // Runs only when the option asks for it, and against the carrier's own UF. Exempt and empty
    // registrations are left out, as they hold no number to check. The field has already gone to
    // campo, so the alert comes on top of it.
    if (Opcoes.ValidarInscricoes && !isento && !ie.isEmpty() && !IEValida(ie, t.UF, true))
        alerta("X07", "IE", dIE, kInvalido);
    campo(tdTexto, "X08", "xEnder", 1, 60, 0, t.xEnder, QStringLiteral("Endereço Completo"));
    campo(tdTexto, "X09", "xMun", 1, 60, 0, t.xMun, QStringLiteral("Nome do munícipio"));
    // A blank UF is allowed here, so the check sits inside this test. Outside it, UFValida would
    // answer false for the empty text and raise an alert for a field that may be absent.
    if (preenchido(t.UF)) {
        const QString dUF = QStringLiteral("Sigla da UF");
        campo(tdTexto, "X10", "UF", 1, 2, 0, t.UF, dUF);
        if (!UFValida(t.UF))
            alerta("X10", "UF", dUF, kInvalido);
    }
    Gerador.GerarGrupo(QStringLiteral("/transporta"), QString());
}

void TNFeEscritor::GerarTranspRetTransp()
{
    const TretTransp &r = NFe->Transp.retTransp;
    // Once one value opens the group, all six fields are passed with 1. A retention with only
    // vServ set still sends the others through campo, as zeros or empty text.
    if (!(r.vServ > 0 || r.vBCRet > 0 || r.pICMSRet > 0 || r.vICMSRet > 0 || preenchido(r.CFOP) || r.cMunFG > 0))
        return;
    Gerador.GerarGrupo(QStringLiteral("retTransp"), QStringLiteral("X11"));
    campo(tdDec2, "X12", "vServ", 1, 15, 1, r.vServ, QStringLiteral("Valor do Serviço"));
    campo(tdDec2, "X13", "vBCRet", 1, 15, 1, r.vBCRet, QStringLiteral("BC da Retenção do ICMS"));
    campo(tdDec2, "X14", "pICMSRet", 1, 5, 1, r.pICMSRet, QStringLiteral("Alíquota da Retenção"));
    campo(tdDec2, "X15", "vICMSRet", 1, 15, 1, r.vICMSRet, QStringLiteral("Valor do ICMS Retido"));
    campo(tdDigitos, "X16", "CFOP", 4, 4, 1, ApenasDigitos(r.CFOP), QStringLiteral("CFOP"));
    const QString dMun = QStringLiteral("Código do município de ocorrência do fato gerador do ICMS do transporte");
    campo(tdTexto, "X17", "cMunFG", 7, 7, 1, QString::number(r.cMunFG), dMun);
    // A cMunFG left at 0 is passed to campo as "0" and fails this check, so a group opened by its
    // amounts alone raises the alert too. 9999999 passes.
    if (!CodigoMunicipioValido(r.cMunFG))
        alerta("X17", "cMunFG", dMun, kInvalido);
    Gerador.GerarGrupo(QStringLiteral("/retTransp"), QString());
}

void TNFeEscritor::GerarTranspVeicTransp()
{
    const TveicTransp &v = NFe->Transp.veicTransp;
    // Blank vehicles are stopped here because GerarVeiculo opens its group without looking at the
    // texts.
    if (!(preenchido(v.placa) || preenchido(v.UF) || preenchido(v.RNTC)))
        return;
    GerarVeiculo(v, false);
}

// The vehicle ("veicTransp", X18-X21) or one trailer ("reboque", X22-X25):
// the same plate, state and carrier register.
void TNFeEscritor::GerarVeiculo(const TveicTransp &v, bool reboque)
{
    // Ids are worked out from the group's first number: a trailer's UF is id(2), 22 + 2, so "X24",
    // and the vehicle's is 18 + 2, "X20". This holds only while both groups keep the same fields
    // in the same order.
    const int grupoId = reboque ? 22 : 18;
    const auto id = [grupoId](int n) { return QStringLiteral("X%1").arg(grupoId + n); };
    const QString grupo = reboque ? QStringLiteral("reboque") : QStringLiteral("veicTransp");
    Gerador.GerarGrupo(grupo, id(0));
    campo(tdTexto, id(1), "placa", 6, 7, 1, v.placa, QStringLiteral("Placa do Veículo"));
    campo(tdTexto, id(2), "UF", 2, 2, 1, v.UF, QStringLiteral("Sigla da UF"));
    // Tested even when blank: a vehicle with a plate but no UF raises the alert.
    if (!UFValida(v.UF))
        alerta(id(2), "UF", QStringLiteral("Sigla da UF"), kInvalido);
    campo(tdTexto, id(3), "RNTC", 1, 20, 0, v.RNTC, QStringLiteral("Registro Nacional de Transportador de Carga (ANTT)"));
    Gerador.GerarGrupo(QLatin1Char('/') + grupo, QString());
}

void TNFeEscritor::GerarTranspReboque()
{
    const TreboqueCollection &rs = NFe->Transp.Reboque;
    // One alert covers the whole list and nothing is cut: six trailers give one alert and six
    // groups.
    if (rs.Count() > 5)
        alerta("X22", "reboque", QStringLiteral("Reboque"), excesso(5));
    for (int i = 0; i < rs.Count(); ++i)
        GerarVeiculo(rs[i], true);
}

void TNFeEscritor::GerarTranspVol()
{
    const TVolCollection &vs = NFe->Transp.Vol;
    // The body writes what goes inside one volume's group. The seals come from a second gruposDe
    // call within it, so they stay nested in the volume they belong to.
    gruposDe(vs, "vol", "X26", [&](const TVolCollectionItem &v) {
        campo(tdInteiro, "X27", "qVol", 1, 15, 0, v.qVol, QStringLiteral("Quantidade de volumes transportados"));
        campo(tdTexto, "X28", "esp", 1, 60, 0, v.esp, QStringLiteral("Espécie dos volumes transportados"));
        campo(tdTexto, "X29", "marca", 1, 60, 0, v.marca, QStringLiteral("Marca dos volumes transportados"));
        campo(tdTexto, "X30", "nVol", 1, 60, 0, v.nVol, QStringLiteral("Numeração dos volumes transportados"));
        campo(tdDec3, "X31", "pesoL", 1, 15, 0, v.pesoL, QStringLiteral("Peso Líquido (em kg)"));
        campo(tdDec3, "X32", "pesoB", 1, 15, 0, v.pesoB, QStringLiteral("Peso Bruto (em kg)"));
        gruposDe(v.Lacres, "lacres", "X33", [&](const auto &l) {
            campo(tdTexto, "X34", "nLacre", 1, 60, 1, l.nLacre, QStringLiteral("Número dos Lacres"));
        });
    });
}

void TNFeEscritor::GerarCobr()
{
    const TCobr &c = NFe->Cobr;
    // Worked out once because it is needed twice: to skip cobr when there are no instalments
    // either, and to leave out fat alone. With no invoice data and two instalments, cobr is
    // written without fat.
    const bool fatura = preenchido(c.Fat.nFat) || c.Fat.vOrig > 0 || c.Fat.vDesc > 0 || c.Fat.vLiq > 0;
    if (!fatura && c.Dup.Count() == 0)
        return;
    Gerador.GerarGrupo(QStringLiteral("cobr"), QStringLiteral("Y01"));
    if (fatura) {
        Gerador.GerarGrupo(QStringLiteral("fat"), QStringLiteral("Y02"));
        campo(tdTexto, "Y03", "nFat", 1, 60, 0, c.Fat.nFat, QStringLiteral("Número da fatura"));
        campo(tdDec2, "Y04", "vOrig", 1, 15, 0, c.Fat.vOrig, QStringLiteral("Valor original da fatura"));
        campo(tdDec2, "Y05", "vDesc", 1, 15, 0, c.Fat.vDesc, QStringLiteral("Valor do desconto da fatura"));
        campo(tdDec2, "Y06", "vLiq", 1, 15, 0, c.Fat.vLiq, QStringLiteral("Valor líquido da fatura"));
        Gerador.GerarGrupo(QStringLiteral("/fat"), QString());
    }
    gruposDe(c.Dup, "dup", "Y07", [&](const TDupCollectionItem &d) {
        campo(tdTexto, "Y08", "nDup", 1, 60, 0, d.nDup, QStringLiteral("Número da duplicata"));
        campo(tdData, "Y09", "dVenc", 10, 10, 0, d.dVenc, QStringLiteral("Data de vencimento"));
        campo(tdDec2, "Y10", "vDup", 1, 15, 0, d.vDup, QStringLiteral("Valor da duplicata"));
    });
    // The limit raises a single alert and removes nothing: 120 instalments pass, 121 do not.
    if (c.Dup.Count() > 120)
        alerta("Y07", "dup", QStringLiteral("Numero do item"), excesso(120));
    Gerador.GerarGrupo(QStringLiteral("/cobr"), QString());
}

void TNFeEscritor::GerarInfAdic()
{
    const TInfAdic &a = NFe->InfAdic;
    if (!(preenchido(a.infAdFisco) || preenchido(a.infCpl) || a.obsCont.Count() || a.obsFisco.Count()
          || a.procRef.Count()))
        return;
    Gerador.GerarGrupo(QStringLiteral("infAdic"), QStringLiteral("Z01"));
    campo(tdTexto, "Z02", "infAdFisco", 1, 2000, 0, a.infAdFisco, QStringLiteral("Informações Adicionais de Interesse do Fisco"));
    campo(tdTexto, "Z03", "infCpl", 1, 5000, 0, a.infCpl, QStringLiteral("Informações Complementares de interesse do Contribuinte"));

    const QString dCampo = QStringLiteral("Identificação do Campo");
    // Taking lista as auto lets one body serve both kinds of note. aparar decides only whether the
    // name written in the attribute loses its outer blanks; the length and blank checks trim it in
    // both cases.
    auto observacoes = [&](const auto &lista, const char *grupo, const char *id, const char *idCampo,
                           const char *idTexto, const QString &descGrupo, bool aparar) {
        if (lista.Count() > 10)
            alerta(id, grupo, descGrupo, excesso(10));
        for (int i = 0; i < lista.Count(); ++i) {
            const auto &o = lista[i];
            const QString nome = aparar ? o.xCampo.trimmed() : o.xCampo;
            // The name is escaped here because it lands between the quotes of an attribute, where
            // a quote of its own would end the value early. The closing call takes the bare group
            // name, since a closing tag carries no attributes.
            Gerador.GerarGrupo(QLatin1String(grupo) + QStringLiteral(" xCampo=\"") + EntidadesXML(nome) + QLatin1Char('"'),
                               QLatin1String(id));
            // Measured on the trimmed, unescaped name: 20 characters pass and 21 raise the alert,
            // however long the escaped form is.
            if (o.xCampo.trimmed().size() > 20)
                alerta(idCampo, "xCampo", dCampo, QStringLiteral("Tamanho maior que o máximo permitido"));
            if (o.xCampo.trimmed().isEmpty())
                alerta(idCampo, "xCampo", dCampo, QStringLiteral("Nenhum valor informado"));
            campo(tdTexto, idTexto, "xTexto", 1, 60, 1, o.xTexto, QStringLiteral("Conteúdo do Campo"));
            Gerador.GerarGrupo(QLatin1Char('/') + QLatin1String(grupo), QString());
        }
    };
    observacoes(a.obsCont, "obsCont", "Z04", "Z05", "Z06", QStringLiteral("Observações de interesse do contribuite"), false);
    observacoes(a.obsFisco, "obsFisco", "Z07", "Z08", "Z09", QStringLiteral("Observações de interesse do fisco"), true);
    gruposDe(a.procRef, "procRef", "Z10", [&](const auto &p) {
        campo(tdTexto, "Z11", "nProc", 1, 60, 1, p.nProc, QStringLiteral("Identificador do processo ou ato concessório"));
        campo(tdTexto, "Z12", "indProc", 1, 1, 1, IndicadorProcessoParaTexto(p.indProc), QStringLiteral("Origem do processo"));
    });
    Gerador.GerarGrupo(QStringLiteral("/infAdic"), QString());
}

void TNFeEscritor::GerarExporta()
{
    const TExporta &e = NFe->exporta;
    // Either text opens the group, and then both fields are passed with 1. With only the place
    // given, the blank UF fails UFValida and raises the alert.
    if (!preenchido(e.UFembarq) && !preenchido(e.xLocEmbarq))
        return;
    Gerador.GerarGrupo(QStringLiteral("exporta"), QStringLiteral("ZA01"));
    const QString dUF = QStringLiteral("Sigla da UF onde ocorrerá o embarque dos produtos");
    campo(tdTexto, "ZA02", "UFEmbarq", 2, 2, 1, e.UFembarq, dUF);
    if (!UFValida(e.UFembarq))
        alerta("ZA02", "UFEmbarq", dUF, kInvalido);
    campo(tdTexto, "ZA03", "xLocEmbarq", 1, 60, 1, e.xLocEmbarq, QStringLiteral("Local onde ocorrerá o embarque dos produtos"));
    Gerador.GerarGrupo(QStringLiteral("/exporta"), QString());
}

void TNFeEscritor::GerarCompra()
{
    const TCompra &c = NFe->compra;
    if (!(preenchido(c.xNEmp) || preenchido(c.xPed) || preenchido(c.xCont)))
        return;
    Gerador.GerarGrupo(QStringLiteral("compra"), QStringLiteral("ZB01"));
    campo(tdTexto, "ZB02", "xNEmp", 1, 22, 0, c.xNEmp, QStringLiteral("Identificação da Nota de Empenho"));
    campo(tdTexto, "ZB03", "xPed", 1, 60, 0, c.xPed, QStringLiteral("Informação do pedido"));
    campo(tdTexto, "ZB04", "xCont", 1, 60, 0, c.xCont, QStringLiteral("Informação do contrato"));
    Gerador.GerarGrupo(QStringLiteral("/compra"), QString());
}

void TNFeEscritor::GerarCana()
{
    const TCana &c = NFe->cana;
    // Only the two texts and the two lists count. A model with qTotMes or vFor set and nothing
    // else writes no cana group.
    if (!(preenchido(c.safra) || preenchido(c.ref) || c.fordia.Count() || c.deduc.Count()))
        return;
    Gerador.GerarGrupo(QStringLiteral("cana"), QStringLiteral("ZC01"));
    campo(tdTexto, "ZC02", "safra", 4, 9, 1, c.safra, QStringLiteral("Identificação da safra"));
    campo(tdTexto, "ZC03", "ref", 4, 9, 1, c.ref, QStringLiteral("Mês e ano de referência"));
    // The same as more than 31, one supply for each day of the longest month. The alert does not
    // stop the loop, which writes every entry.
    if (c.fordia.Count() >= 32)
        alerta("ZC04", "forDia", QStringLiteral("Grupo de Fornecimento diário de cana"), excesso(31));
    for (int i = 0; i < c.fordia.Count(); ++i) {
        // The day is an attribute, like xCampo in the notes, but being a number it needs no
        // escaping.
        Gerador.GerarGrupo(QStringLiteral("forDia dia=\"") + QString::number(c.fordia[i].dia) + QLatin1Char('"'),
                           QStringLiteral("ZC04"));
        campo(tdDec10, "ZC06", "qtde", 1, 21, 1, c.fordia[i].qtde, QStringLiteral("Quantidade em quilogramas - peso líquido"));
        Gerador.GerarGrupo(QStringLiteral("/forDia"), QString());
    }
    // The totals are taken from the model as they stand, not added up from the days above. The
    // three closing amounts are likewise not worked out from the deductions.
    campo(tdDec10, "ZC07", "qTotMes", 1, 21, 1, c.qTotMes, QStringLiteral("Total do mês"));
    campo(tdDec10, "ZC08", "qTotAnt", 1, 21, 1, c.qTotAnt, QStringLiteral("Total Anterior"));
    campo(tdDec10, "ZC09", "qTotGer", 1, 21, 1, c.qTotGer, QStringLiteral("Total Geral"));
    if (c.deduc.Count() > 10)
        alerta("ZC10", "deduc", QStringLiteral("Grupo de Deduções – Taxas e Contribuições"), excesso(10));
    gruposDe(c.deduc, "deduc", "ZC10", [&](const auto &d) {
        campo(tdTexto, "ZC11", "xDed", 1, 60, 1, d.xDed, QStringLiteral("Descrição da Dedução"));
        campo(tdDec2, "ZC12", "vDed", 1, 15, 1, d.vDed, QStringLiteral("Valor da Dedução"));
    });
    campo(tdDec2, "ZC13", "vFor", 1, 15, 1, c.vFor, QStringLiteral("Valor dos fornecimentos"));
    campo(tdDec2, "ZC14", "vTotDed", 1, 15, 1, c.vTotDed, QStringLiteral("Valor Total das Deduções"));
    campo(tdDec2, "ZC15", "vLiqFor", 1, 15, 1, c.vLiqFor, QStringLiteral("Valor Líquido dos fornecimentos"));
    Gerador.GerarGrupo(QStringLiteral("/cana"), QString());
}

} // namespace nfe
